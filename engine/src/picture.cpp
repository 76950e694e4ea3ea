// PNG through libspng and JPEG through TurboJPEG: both small, current and fuzzed continuously
// by their projects (the browser build, which has them only as system libraries here, reads
// pictures in web/picture_web.cpp under the same rules).
#include "picture_limits.h"

#include <engine/picture.h>

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>

namespace eng::pictures {

namespace {
// PNG --------------------------------------------------------------------------------------
struct FreeSpng {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Spng = std::unique_ptr<spng_ctx, FreeSpng>;

// A decoder over the bytes with its header read and checked against the limits.
Spng openPng(const unsigned char* data, size_t size, Size& out) {
    if (!data || size == 0) return nullptr;
    Spng ctx(spng_ctx_new(0));
    if (!ctx) return nullptr;
    const Limits l = limits();
    spng_set_image_limits(ctx.get(), uint32_t(l.maxSide), uint32_t(l.maxSide));
    // Text and other side chunks never need more than this; a huge one is a broken file.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 4u << 20);
    if (spng_set_png_buffer(ctx.get(), data, size) != 0) return nullptr;
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0 || !withinLimits(ihdr.width, ihdr.height)) return nullptr;
    out = {int(ihdr.width), int(ihdr.height)};
    return ctx;
}

std::optional<Decoded> decodePng(const unsigned char* data, size_t size) {
    Size s;
    Spng ctx = openPng(data, size, s);
    if (!ctx) return std::nullopt;
    size_t bytes = 0;
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes) != 0 || bytes != size_t(s.width) * s.height * 4)
        return std::nullopt;
    Decoded d{s.width, s.height, std::vector<unsigned char>(bytes)};
    if (spng_decode_image(ctx.get(), d.rgba.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) return std::nullopt;
    return d;
}

// JPEG -------------------------------------------------------------------------------------
struct FreeTj {
    void operator()(void* h) const { tjDestroy(h); }
};
using Tj = std::unique_ptr<void, FreeTj>;

Tj openJpeg(const unsigned char* data, size_t size, Size& out) {
    if (!data || size == 0 || size > 0x7fffffffu) return nullptr;
    Tj tj(tjInitDecompress());
    if (!tj) return nullptr;
    int w = 0, h = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), data, static_cast<unsigned long>(size), &w, &h, &subsampling, &colorspace) != 0 ||
        !withinLimits(w, h))
        return nullptr;
    out = {w, h};
    return tj;
}

std::optional<Decoded> decodeJpeg(const unsigned char* data, size_t size) {
    Size s;
    Tj tj = openJpeg(data, size, s);
    if (!tj) return std::nullopt;
    Decoded d{s.width, s.height, std::vector<unsigned char>(size_t(s.width) * s.height * 4)};
    // A progressive file may ask for endless scans; a real picture needs far fewer.
    if (tjDecompress2(tj.get(), data, static_cast<unsigned long>(size), d.rgba.data(), s.width, 0, s.height, TJPF_RGBA,
                      TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(tj.get()) != TJERR_WARNING)
        return std::nullopt;
    return d;
}
}  // namespace

std::optional<Size> readSize(Format format, const unsigned char* data, size_t size) {
    Size s;
    switch (format) {
        case Format::Png:
            if (openPng(data, size, s)) return s;
            break;
        case Format::Jpeg:
            if (openJpeg(data, size, s)) return s;
            break;
        case Format::Unknown:
            break;
    }
    return std::nullopt;
}

std::optional<Decoded> decode(Format format, const unsigned char* data, size_t size) {
    switch (format) {
        case Format::Png: return decodePng(data, size);
        case Format::Jpeg: return decodeJpeg(data, size);
        case Format::Unknown: break;
    }
    return std::nullopt;
}

}  // namespace eng::pictures
