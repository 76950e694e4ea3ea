#include "particles_image.h"

#include <engine/texture.h>

#include <algorithm>
#include <array>
#include <cstring>

#include <engine/picture.h>
#include <stb_image.h>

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

namespace {
// Where the deflate stream of a gzip member starts, or 0 when the bytes are no gzip member.
size_t gzipBody(const std::vector<unsigned char>& b) {
    if (b.size() < 18 || b[0] != 0x1f || b[1] != 0x8b || b[2] != 8) return 0;
    const unsigned flags = b[3];
    size_t at = 10;
    if (flags & 4) {  // extra field
        if (at + 2 > b.size()) return 0;
        at += 2 + (size_t(b[at]) | size_t(b[at + 1]) << 8);
    }
    for (unsigned zeroEnded : {8u, 16u}) {  // file name, comment
        if (!(flags & zeroEnded)) continue;
        while (at < b.size() && b[at] != 0) ++at;
        ++at;
    }
    if (flags & 2) at += 2;  // header checksum
    return at < b.size() ? at : 0;
}
}  // namespace

std::vector<unsigned char> inflate(const std::vector<unsigned char>& packed) {
    // stb_image's inflater on every platform: a zlib or a gzip
    // stream, told apart by their headers.
    if (packed.size() < 2 || packed.size() > static_cast<size_t>(INT32_MAX)) return {};
    const bool zlibHeader = (packed[0] & 0x0f) == 8 && ((packed[0] << 8) | packed[1]) % 31 == 0;
    const size_t body = zlibHeader ? 0 : gzipBody(packed);
    if (!zlibHeader && body == 0) return {};
    const char* in = reinterpret_cast<const char*>(packed.data()) + body;
    const int inSize = static_cast<int>(packed.size() - body);
    // The inflater writes into a buffer it may not outgrow: a larger one is tried until the
    // picture fits, up to the most we accept.
    std::vector<unsigned char> out;
    for (size_t room = std::min(kMaxInflated, std::max<size_t>(packed.size() * 8, 64 * 1024));;
         room = std::min(kMaxInflated, room * 4)) {
        out.resize(room);
        char* o = reinterpret_cast<char*>(out.data());
        int n = zlibHeader ? stbi_zlib_decode_buffer(o, static_cast<int>(room), in, inSize)
                           : stbi_zlib_decode_noheader_buffer(o, static_cast<int>(room), in, inSize);
        if (n >= 0) {
            out.resize(static_cast<size_t>(n));
            return out;
        }
        if (room == kMaxInflated) return {};
    }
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
