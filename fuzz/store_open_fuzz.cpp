// Opening the saved settings as the game does at launch, over any file: the input is the
// store file and, after a "\n--last-good--\n" line, its last-good copy. Whatever the files
// hold, opening gives a usable store that reads and takes writes (on disk or for the run),
// and nothing is deleted.
#include "app/SavedSettings.h"

#include <engine/store.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Memory-backed when there is such a folder: the store syncs every write, and a disk would
// make each run wait for it.
std::filesystem::path scratch() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}
const fs::path& folder() {
    static const fs::path dir = scratch() / ("velvarine-fuzz-store-" + std::to_string(getpid()));
    return dir;
}
void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string separator = "\n--last-good--\n";
    const size_t cut = input.find(separator);
    const fs::path dir = folder();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string path = (dir / "settings.sqlite").string();
    put(path, input.substr(0, cut));
    if (cut != std::string::npos) put(settings::lastGoodPath(path), input.substr(cut + separator.size()));

    const settings::OpenResult r = settings::open(path);
    auto& store = settings::store();
    if (!store.isOpen()) __builtin_trap();
    store.entries();
    settings::loadBool("dress[2]");
    // On disk, or kept for the run where the store cannot take it (a file of a newer SQLite
    // format opens read-only): either way the game reads it back.
    settings::saveBool("dress[2]", true);
    if (!settings::loadBool("dress[2]")) __builtin_trap();
    if (r.kind == settings::OpenResult::Kind::SetAside || r.kind == settings::OpenResult::Kind::Restored) {
        if (!r.setAsideAs.empty() && !fs::exists(r.setAsideAs)) __builtin_trap();  // the bad file is kept
    }
    settings::saveLastGood();
    store.close();
    return 0;
}
