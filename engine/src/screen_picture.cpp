#include <engine/screen_picture.h>

#include <stb_image_write.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

void unpremultiply(std::vector<unsigned char>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            // Rounded, and never above full: a colour cannot be brighter than its coverage allows.
            unsigned v = a == 0 ? 0 : (rgba[i + c] * 255u + a / 2) / a;
            rgba[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
        }
    }
}

namespace {
// Every byte on its way, or why not.
bool writeAll(int fd, const unsigned char* bytes, size_t size, std::string& why) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "the file takes no more";
            return false;
        }
        bytes += n;
        size -= size_t(n);
    }
    return true;
}
}  // namespace

bool writePng(const Picture& p, const std::string& path, std::string* why) {
    std::string problem;
    auto failed = [&](std::string what) {
        if (why) *why = std::move(what);
        return false;
    };
    if (p.empty() || p.width <= 0 || p.height <= 0 || p.rgba.size() != size_t(p.width) * size_t(p.height) * 4)
        return failed("there is no picture");
    // Encoded whole in memory first, so that every write to the file can be checked (stb's own
    // file writer ignores a failed one and calls the picture written).
    std::vector<unsigned char> png;
    auto append = [](void* to, void* bytes, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(to);
        out->insert(out->end(), static_cast<unsigned char*>(bytes), static_cast<unsigned char*>(bytes) + size);
    };
    if (!stbi_write_png_to_func(append, &png, p.width, p.height, 4, p.rgba.data(), p.width * 4) || png.empty())
        return failed("the picture could not be encoded");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed(std::strerror(errno));
    struct stat st {};
    const bool plainFile = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // On disk before it is called written: a full disk often says so only when it is synced.
    bool ok = writeAll(fd, png.data(), png.size(), problem);
    if (ok && plainFile && ::fsync(fd) != 0) ok = false, problem = std::strerror(errno);
    if (::close(fd) != 0 && ok) ok = false, problem = std::strerror(errno);
    if (ok) return true;
    // A part of a picture is no picture: nothing of it stays (a device at the path stays).
    if (plainFile) ::unlink(path.c_str());
    return failed(problem);
}

}  // namespace eng
