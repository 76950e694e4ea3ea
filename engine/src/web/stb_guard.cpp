#include "stb_guard.h"

#include <cstdint>
#include <cstring>

namespace eng::pictures::stb_guard {

namespace {

unsigned be16(const unsigned char* p) { return unsigned(p[0]) << 8 | p[1]; }
uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct JpegTables {
    bool dc[4] = {}, ac[4] = {}, quant[4] = {};
};

struct JpegFrame {
    bool seen = false, progressive = false;
    int components = 0;
    unsigned char id[4] = {}, quant[4] = {};
};

// A DHT segment's body: one or more tables, each a class/id byte, 16 counts and the values.
bool huffmanTables(const unsigned char* p, size_t length, JpegTables& tables) {
    while (length > 0) {
        if (length < 17) return false;
        const int tc = p[0] >> 4, th = p[0] & 15;
        if (tc > 1 || th > 3) return false;
        size_t codes = 0;
        for (int i = 1; i <= 16; ++i) codes += p[i];
        // A canonical code of 16 bits or fewer cannot have more; stb's tables hold 256.
        if (codes > 256 || 17 + codes > length) return false;
        (tc == 0 ? tables.dc : tables.ac)[th] = true;
        p += 17 + codes;
        length -= 17 + codes;
    }
    return true;
}

bool quantTables(const unsigned char* p, size_t length, JpegTables& tables) {
    while (length > 0) {
        const int precision = p[0] >> 4, id = p[0] & 15;
        const size_t table = precision == 0 ? 65 : 129;
        if (precision > 1 || id > 3 || table > length) return false;
        tables.quant[id] = true;
        p += table;
        length -= table;
    }
    return true;
}

bool frameHeader(const unsigned char* p, size_t length, int marker, JpegFrame& frame) {
    if (frame.seen || length < 6) return false;
    frame.seen = true;
    frame.progressive = marker == 0xc2;
    frame.components = p[5];
    if (frame.components != 1 && frame.components != 3 && frame.components != 4) return false;
    if (length != 6 + 3 * size_t(frame.components)) return false;
    for (int i = 0; i < frame.components; ++i) {
        frame.id[i] = p[6 + 3 * i];
        frame.quant[i] = p[8 + 3 * i];
    }
    return true;
}

bool scanHeader(const unsigned char* p, size_t length, const JpegFrame& frame, const JpegTables& tables) {
    if (!frame.seen || length < 1) return false;
    const int n = p[0];
    if (n < 1 || n > frame.components || length != 4 + 2 * size_t(n)) return false;
    const int spectralStart = p[1 + 2 * n], spectralEnd = p[2 + 2 * n];
    const bool needsDc = !frame.progressive || spectralStart == 0;
    const bool needsAc = !frame.progressive || spectralEnd > 0;
    for (int i = 0; i < n; ++i) {
        int which = 0;
        while (which < frame.components && frame.id[which] != p[1 + 2 * i]) ++which;
        if (which == frame.components) return false;
        const int dc = p[2 + 2 * i] >> 4, ac = p[2 + 2 * i] & 15;
        if (dc > 3 || ac > 3 || frame.quant[which] > 3 || !tables.quant[frame.quant[which]]) return false;
        if ((needsDc && !tables.dc[dc]) || (needsAc && !tables.ac[ac])) return false;
    }
    return true;
}

// From just after a scan's header to the marker that ends its coded data (0xff followed by
// neither a stuffed 0 nor a restart marker); `at` is left on that 0xff. False at the end.
bool skipCodedData(const unsigned char* data, size_t size, size_t& at) {
    for (; at + 1 < size; ++at) {
        if (data[at] != 0xff) continue;
        const unsigned next = data[at + 1];
        if (next != 0x00 && next != 0xff && !(next >= 0xd0 && next <= 0xd7)) return true;
    }
    return false;
}

}  // namespace

bool jpegIsWalkable(const unsigned char* data, size_t size) {
    if (!data || size < 4 || data[0] != 0xff || data[1] != 0xd8) return false;
    JpegTables tables;
    JpegFrame frame;
    size_t at = 2;
    for (;;) {
        // Fill bytes (0xff) may stand before a marker.
        if (at >= size || data[at] != 0xff) return false;
        while (at < size && data[at] == 0xff) ++at;
        if (at >= size) return false;
        const int marker = data[at++];
        if (marker == 0xd9) return frame.seen;  // the end
        if (marker == 0x00 || marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) return false;
        if (at + 2 > size) return false;
        const size_t length = be16(data + at);
        if (length < 2 || at + length > size) return false;
        const unsigned char* body = data + at + 2;
        const size_t bodyLength = length - 2;
        at += length;
        bool ok = true;
        if (marker == 0xc4) ok = huffmanTables(body, bodyLength, tables);
        else if (marker == 0xdb) ok = quantTables(body, bodyLength, tables);
        else if (marker == 0xc0 || marker == 0xc1 || marker == 0xc2) ok = frameHeader(body, bodyLength, marker, frame);
        else if (marker == 0xda) ok = scanHeader(body, bodyLength, frame, tables) && skipCodedData(data, size, at);
        else if (marker == 0xdd) ok = bodyLength == 2;
        else if (marker == 0xdc) ok = frame.seen && bodyLength == 2;
        else ok = (marker >= 0xe0 && marker <= 0xef) || marker == 0xfe;  // application data, comments
        if (!ok) return false;
    }
}

bool pngIsWalkable(const unsigned char* data, size_t size) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data || size < sizeof signature || std::memcmp(data, signature, sizeof signature) != 0) return false;
    bool first = true;
    for (size_t at = sizeof signature;;) {
        if (size - at < 12) return false;
        const uint32_t length = be32(data + at);
        if (length > 0x7fffffffu || size - at - 12 < length) return false;
        const unsigned char* type = data + at + 4;
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        if (!first && std::memcmp(type, "IHDR", 4) == 0) return false;
        first = false;
        if (std::memcmp(type, "IDAT", 4) == 0 && length == 0) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
}

}  // namespace eng::pictures::stb_guard
