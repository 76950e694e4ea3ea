#pragma once
// Bytes packed as the asset tool packs the pictures inside particle files (one deflate stream in
// a zlib or a gzip wrapper), and the CRC-32 that gzip and PNG chunks carry. The deflater is the
// image writer's, which the engine links already: the tests need no zlib of their own.
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace packing {

inline uint32_t crc32(const unsigned char* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

enum class Wrapper { Zlib, Gzip };

inline std::vector<unsigned char> pack(const std::vector<unsigned char>& in, Wrapper wrapper) {
    int n = 0;
    unsigned char* packed = stbi_zlib_compress(const_cast<unsigned char*>(in.data()), int(in.size()), &n, 8);
    std::vector<unsigned char> zlib(packed, packed + n);
    std::free(packed);
    if (wrapper == Wrapper::Zlib) return zlib;
    // gzip's own header, the same deflate stream without zlib's header and Adler-32, then the
    // CRC-32 and the size of what was packed, low byte first.
    std::vector<unsigned char> gzip = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
    gzip.insert(gzip.end(), zlib.begin() + 2, zlib.end() - 4);
    for (uint32_t v : {crc32(in.data(), in.size()), uint32_t(in.size())})
        for (int i = 0; i < 4; ++i) gzip.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return gzip;
}

}  // namespace packing
