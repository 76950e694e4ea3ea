// The first-run block, as a first launch makes it (the new store built whole beside its name)
// and into a store an older game left without it, beside a bare loop of one write and fdatasync
// on the same disk: how many durable writes' worth it costs. Not a test: it prints figures.
//
//     first_run_bench [DIR]   (DIR: where the stores go, the temporary folder by default)
#include "app/FirstRun.h"
#include "app/SavedSettings.h"
#include "app/SettingsKeys.h"

#include <engine/store.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// n writes of a few bytes to one file, each followed by fdatasync.
double bareWrites(const fs::path& file, int n) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return -1;
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        if (::write(fd, "key=1\n", 6) != 6 || ::fdatasync(fd) != 0) break;
    }
    const double ms = msSince(t);
    ::close(fd);
    return ms;
}
// A new file of `bytes` bytes made durable as a new store must be: written, synced, and its
// folder synced so that its name lasts too. The floor for any first launch that keeps a store.
double bareNewFile(const fs::path& file, size_t bytes) {
    std::error_code ec;
    fs::remove(file, ec);
    const std::vector<char> data(bytes, 'v');
    const auto t = std::chrono::steady_clock::now();
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return -1;
    const bool ok = ::write(fd, data.data(), data.size()) == ssize_t(data.size()) && ::fsync(fd) == 0;
    ::close(fd);
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return ok ? msSince(t) : -1;
}
}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = fs::path(argc > 1 ? argv[1] : fs::temp_directory_path().string()) /
                         ("velvarine-first-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    constexpr int kRuns = 7;
    std::vector<double> fresh, warm, upgrade, one, many, newFile;
    size_t keys = 0;
    for (int r = 0; r < kRuns; ++r) {
        // A first launch, as the game starts: the store is made with the block in it, whole.
        const fs::path store = dir / ("fresh-" + std::to_string(r) + ".sqlite");
        auto t = std::chrono::steady_clock::now();
        settings::open(store.string(), keys::firstRunDefaults());
        writeFirstRunDefaultsIfNeeded();
        fresh.push_back(msSince(t));
        keys = settings::store().entries().size();
        settings::store().close();
        // The same store at a later launch: what opening costs without the block.
        t = std::chrono::steady_clock::now();
        settings::open(store.string(), keys::firstRunDefaults());
        writeFirstRunDefaultsIfNeeded();
        warm.push_back(msSince(t));
        settings::store().close();
        // A store there already without the block (one an older game left): one transaction.
        const fs::path old = dir / ("old-" + std::to_string(r) + ".sqlite");
        settings::open(old.string());
        t = std::chrono::steady_clock::now();
        writeFirstRunDefaultsIfNeeded();
        upgrade.push_back(msSince(t));
        settings::store().close();
        newFile.push_back(bareNewFile(dir / "bare-new", fs::file_size(store)));
        one.push_back(bareWrites(dir / "bare-1", 1));
        many.push_back(bareWrites(dir / "bare-n", int(keys)));
    }
    std::printf("first launch, store made with the first-run block (%zu keys): %.2f ms, median of %d\n", keys, median(fresh), kRuns);
    std::printf("a later launch's opening of that store: %.2f ms; the block's part of a first launch: %.2f ms\n", median(warm),
                median(fresh) - median(warm));
    std::printf("first-run block into an existing store without it: %.2f ms\n", median(upgrade));
    std::printf("bare write + fdatasync, once: %.2f ms; %zu times: %.1f ms\n", median(one), keys, median(many));
    std::printf("bare new file of the store's size, written, synced, its folder synced: %.2f ms (first launch / this = %.1f)\n",
                median(newFile), median(fresh) / median(newFile));
    std::printf("block's part of a first launch / one durable write = %.1f; block into an existing store / one durable "
                "write = %.1f; first launch / %zu durable writes = %.2f\n",
                (median(fresh) - median(warm)) / median(one), median(upgrade) / median(one), keys, median(fresh) / median(many));
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
