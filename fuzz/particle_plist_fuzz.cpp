// A particle file with its embedded picture (base64 of a gzip'd PNG), read as the game reads
// one: from the asset folder, by name, then given to a particle system that runs and draws
// nothing (no GL context) for a few steps.
#include <engine/assets.h>
#include <engine/particles.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// Memory-backed when there is such a folder: the store syncs every write, and a disk would
// make each run wait for it.
std::filesystem::path scratch() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}
const std::string& folder() {
    static const std::string dir = [] {
        auto d = scratch() / ("velvarine-fuzz-plist-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        eng::assets::setRoot(d.string());
        return d.string();
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = folder();
    {
        std::ofstream out(dir + "/fuzz.plist", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    eng::particles::clearCache();
    eng::assets::resetReported();
    auto system = eng::ParticleSystem::create("fuzz.plist");
    for (int i = 0; i < 3; ++i) system->update(0.1f);
    return 0;
}
