// Reading pictures: each is decoded only as the format its name says, checked against the
// size limits before anything is allocated, and every broken file is refused safely and
// reported as missing.
#include "deflate_packing.h"

#include <engine/assets.h>
#include <engine/picture.h>
#include <engine/texture.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;
using namespace eng::pictures;
using Bytes = std::vector<unsigned char>;

void append(void* ctx, void* data, int n) {
    auto* out = static_cast<Bytes*>(ctx);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + n);
}

// 3 x 2 pixels, the top-left one red and half transparent, the rest opaque blue.
Bytes pixels() {
    Bytes px(3 * 2 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i + 2] = px[i + 3] = 255;
    px[0] = 255, px[2] = 0, px[3] = 128;
    return px;
}
Bytes png() {
    Bytes out;
    stbi_write_png_to_func(append, &out, 3, 2, 4, pixels().data(), 3 * 4);
    return out;
}
Bytes jpeg() {
    Bytes out;
    stbi_write_jpg_to_func(append, &out, 3, 2, 4, pixels().data(), 100);
    return out;
}

void putBigEndian(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
// The PNG with its header's size replaced (and its checksum made right again).
Bytes pngSized(uint32_t w, uint32_t h) {
    Bytes b = png();
    putBigEndian(b, 16, w);
    putBigEndian(b, 20, h);
    putBigEndian(b, 29, packing::crc32(b.data() + 12, 17));
    return b;
}
// The PNG with an empty chunk of the given type before its end.
Bytes pngWithEmptyChunk(const char* type) {
    Bytes b = png();
    Bytes chunk(12, 0);
    std::copy(type, type + 4, chunk.begin() + 4);
    putBigEndian(chunk, 8, packing::crc32(chunk.data() + 4, 4));
    b.insert(b.end() - 12, chunk.begin(), chunk.end());
    return b;
}
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(Pictures, TheNameSaysTheFormat) {
    struct Case {
        const char* name;
        Format format;
    };
    const Case cases[] = {
        {"a.png", Format::Png},    {"B.PNG", Format::Png},      {"c.jpg", Format::Jpeg}, {"d.JPEG", Format::Jpeg},
        {"e.tga", Format::Unknown}, {"png", Format::Unknown},    {"f.png.gz", Format::Unknown}, {"", Format::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(formatOf(c.name), c.format) << c.name;
}

TEST(Pictures, GoodFilesDecodeToStraightRgbaTopRowFirst) {
    const Bytes p8 = png(), j8 = jpeg();
    auto p = decode(Format::Png, p8.data(), p8.size());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->rgba, pixels());
    // Empty chunks are allowed (an old decoder copied from a null pointer for them).
    for (const char* type : {"IDAT", "zzZz"}) {
        const Bytes b = pngWithEmptyChunk(type);
        auto e = decode(Format::Png, b.data(), b.size());
        ASSERT_TRUE(e) << type;
        EXPECT_EQ(e->rgba, pixels()) << type;
    }

    auto j = decode(Format::Jpeg, j8.data(), j8.size());
    ASSERT_TRUE(j);
    EXPECT_EQ(j->width, 3);
    EXPECT_EQ(j->height, 2);
    EXPECT_GT(j->rgba[3 * 4 + 2], 200) << "blue below";
    EXPECT_EQ(j->rgba[3], 255) << "a JPEG is opaque";

    auto size = readSize(Format::Png, p8.data(), p8.size());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(size->height, 2);
}

TEST(Pictures, BrokenOrOversizedFilesAreRefusedBeforeAnythingIsAllocated) {
    // A TGA header that says 62703 x 4112, 32 bits, in 24 bytes.
    Bytes tga(24, 0);
    tga[2] = 2, tga[12] = 0xef, tga[13] = 0xf4, tga[14] = 0x10, tga[15] = 0x10, tga[16] = 32;
    const Bytes tinyJpeg = {0xff, 0xd8, 0xff, 0xc4, 0x00, 0x05, 0x10, 0xff, 0xff};
    const Limits l = limits();
    const Bytes good = png(), goodJpeg = jpeg();
    struct Case {
        const char* what;
        Format as;
        Bytes bytes;
        bool headerRefused;  // already the size read refuses it
    };
    const Case cases[] = {
        {"a TGA named .png", Format::Png, tga, true},
        {"a 9-byte JPEG", Format::Jpeg, tinyJpeg, true},
        {"a PNG named .jpg", Format::Jpeg, good, true},
        {"a JPEG named .png", Format::Png, goodJpeg, true},
        {"a PNG cut short", Format::Png, Bytes(good.begin(), good.begin() + 40), false},
        {"a JPEG cut in its header", Format::Jpeg, Bytes(goodJpeg.begin(), goodJpeg.begin() + 30), true},
        {"a PNG wider than a texture can be", Format::Png, pngSized(uint32_t(l.maxSide) + 1, 2), true},
        {"a PNG of 62703 x 4112", Format::Png, pngSized(62703, 4112), true},
        {"a PNG of 0 x 2", Format::Png, pngSized(0, 2), true},
        {"text", Format::Png, text("not a picture"), true},
        {"nothing", Format::Png, {}, true},
        {"a format we do not read", Format::Unknown, good, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decode(c.as, c.bytes.data(), c.bytes.size()));
        if (c.headerRefused) {
            EXPECT_FALSE(readSize(c.as, c.bytes.data(), c.bytes.size()));
        }
    }
}

// Through the picture cache: a file that fails is reported missing once and gives no texture.
TEST(Pictures, AFileThatFailsIsReportedMissingLikeAnAbsentOne) {
    const fs::path root = fs::temp_directory_path() / ("velvarine-pictures-" + std::to_string(getpid()));
    fs::create_directories(root);
    eng::assets::setRoot(root.string());
    eng::assets::resetReported();
    std::vector<std::string> missing;
    eng::assets::setMissingHook([&](const std::string& f) { missing.push_back(f); });
    auto write = [&](const char* name, const Bytes& b) {
        std::ofstream(root / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    };
    write("good.png", png());
    write("png_as.jpg", png());
    write("huge.png", pngSized(62703, 4112));
    EXPECT_TRUE(eng::textures::get("good.png"));
    EXPECT_FALSE(eng::textures::get("png_as.jpg"));
    EXPECT_FALSE(eng::textures::get("huge.png"));
    EXPECT_EQ(eng::textures::sizeOf("huge.png"), eng::Size());
    EXPECT_EQ(missing, (std::vector<std::string>{"png_as.jpg", "huge.png"}));
    eng::textures::clear();
    eng::assets::setMissingHook(nullptr);
    eng::assets::resetReported();
    fs::remove_all(root);
}
