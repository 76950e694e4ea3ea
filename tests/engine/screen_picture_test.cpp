// The PNG writer of screenshots and kept pictures: a picture that cannot be written whole is
// reported as not written, and no part of it is left behind.
#include "file_size_limit.h"

#include <engine/picture.h>
#include <engine/screen_picture.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

namespace {
// Noise does not compress: its PNG is about as big as its pixels.
eng::Picture noise(int w, int h) {
    eng::Picture p{w, h, std::vector<unsigned char>(size_t(w) * h * 4)};
    unsigned x = 12345;
    for (auto& c : p.rgba) c = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 16);
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}
}  // namespace

TEST(ScreenPicture, APictureThatCannotBeWrittenWholeIsNotCalledWrittenAndLeavesNothing) {
    const fs::path dir = fs::temp_directory_path() / ("velvarine-png-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const eng::Picture picture = noise(64, 64);
    struct Case {
        const char* what;
        std::string path;
        std::function<std::unique_ptr<FileSizeLimit>()> limit;
    };
    const Case cases[] = {
        {"a full device", "/dev/full", [] { return nullptr; }},
        {"a disk that fills up part-way", (dir / "cut.png").string(), [] { return std::make_unique<FileSizeLimit>(4096); }},
        {"a disk that is full", (dir / "none.png").string(), [] { return std::make_unique<FileSizeLimit>(0); }},
        {"a folder that is not there", (dir / "no such folder" / "shot.png").string(), [] { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        {
            auto limit = c.limit();
            EXPECT_FALSE(eng::writePng(picture, c.path, &why));
        }
        EXPECT_FALSE(why.empty());
        if (c.path != "/dev/full") {
            EXPECT_FALSE(fs::exists(c.path)) << "a part of a picture was left";
        }
    }
    EXPECT_TRUE(fs::exists("/dev/full")) << "a device is never removed";
    // With room, the same picture is written whole.
    const std::string whole = (dir / "whole.png").string();
    ASSERT_TRUE(eng::writePng(picture, whole));
    std::ifstream in(whole, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    auto back = eng::pictures::decode(eng::pictures::Format::Png, bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, picture.rgba);
    fs::remove_all(dir);
}
