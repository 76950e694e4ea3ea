#include "particles_image.h"

#include <engine/texture.h>

#include <zlib.h>

#include <array>
#include <cstring>

#include <engine/picture.h>

namespace eng::particles_image {

namespace {
// Largest inflated picture we accept: a broken file must not make us allocate without end.
constexpr size_t kMaxInflated = 64u << 20;

constexpr std::array<int8_t, 256> base64Table() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(abc[i])] = static_cast<int8_t>(i);
    return t;
}
}  // namespace

std::vector<unsigned char> decodeBase64(std::string_view text) {
    static constexpr auto table = base64Table();
    std::vector<unsigned char> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        if (ch == '=') break;
        int v = table[static_cast<unsigned char>(ch)];
        if (v < 0) return {};
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((acc >> bits) & 0xff));
        }
    }
    return out;
}

std::vector<unsigned char> inflate(const std::vector<unsigned char>& packed) {
    if (packed.empty()) return {};
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return {};  // +32: gzip or zlib header, told apart
    std::vector<unsigned char> out;
    std::array<unsigned char, 64 * 1024> chunk;
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - zs.avail_out));
        if (out.size() > kMaxInflated) rc = Z_MEM_ERROR;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    return out;
}

std::shared_ptr<Texture> decode(const std::string& name, std::string_view base64, const std::string& pictureName) {
    std::vector<unsigned char> raw = decodeBase64(base64);
    if (raw.empty()) return nullptr;
    std::vector<unsigned char> unpacked = inflate(raw);
    // Some tools embed the picture without packing it; the picture's own header tells.
    const std::vector<unsigned char>& bytes = unpacked.empty() ? raw : unpacked;
    const pictures::Format format = pictureName.empty() ? pictures::Format::Png : pictures::formatOf(pictureName);
    auto picture = pictures::decode(format, bytes.data(), bytes.size());
    if (!picture) return nullptr;
    std::vector<unsigned char> rgba = textures::premultipliedBottomUp(picture->rgba.data(), picture->width, picture->height);
    return std::make_shared<Texture>(name, picture->width, picture->height, std::move(rgba));
}

}  // namespace eng::particles_image
