#include "bridge/PictureKeeper.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace picture_keeper {

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The pictures folder from the user's folder list: XDG_PICTURES_DIR="$HOME/Pictures".
std::string fromUserDirs(const std::string& home) {
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (config.empty()) return "";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        // The list names the home folder itself when the user has no pictures folder.
        if (!v.empty() && v.front() == '/' && std::filesystem::path(v) != std::filesystem::path(home)) return v;
    }
    return "";
}

std::string dateTimeName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &local);
    return buf;
}
}  // namespace

std::filesystem::path folder() {
    const std::string home = env("HOME");
    std::string pictures = env("XDG_PICTURES_DIR");
    if (pictures.empty()) pictures = fromUserDirs(home);
    if (pictures.empty()) pictures = home.empty() ? "." : home;
    return std::filesystem::path(pictures) / "Velvarine";
}

Kept keep(const eng::Picture& picture, const std::filesystem::path& into, std::time_t when) {
    namespace fs = std::filesystem;
    Kept out;
    if (picture.empty()) {
        out.problem = "there was no picture to keep";
        return out;
    }
    std::error_code ec;
    fs::create_directories(into, ec);
    if (!fs::is_directory(into, ec)) {
        out.problem = "the folder " + into.string() + " cannot be made";
        return out;
    }
    // Two pictures in one second: the second gets a number, the first stays as it is.
    const std::string stem = dateTimeName(when);
    fs::path target;
    for (int n = 1; n < 1000; ++n) {
        fs::path candidate = into / (stem + (n == 1 ? "" : "_" + std::to_string(n)) + ".png");
        if (!fs::exists(candidate, ec)) {
            target = candidate;
            break;
        }
    }
    if (target.empty()) {
        out.problem = "the folder " + into.string() + " is full of pictures from this second";
        return out;
    }
    // Written beside it first and then named: a full disk or a crash leaves no broken picture.
    fs::path part = target;
    part += ".part";
    std::string why;
    if (!eng::writePng(picture, part.string(), &why)) {
        fs::remove(part, ec);
        out.problem = "the folder " + into.string() + " cannot be written (" + why + ")";
        return out;
    }
    fs::rename(part, target, ec);
    if (ec) {
        fs::remove(part, ec);
        out.problem = "the picture cannot be named in " + into.string();
        return out;
    }
    out.ok = true;
    out.path = target;
    return out;
}

}  // namespace picture_keeper
