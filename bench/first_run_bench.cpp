// The first-run block on a fresh store, beside a bare loop of one write and fdatasync on the
// same disk: how many durable writes' worth the block costs. Not a test: it prints figures.
//
//     first_run_bench [DIR]   (DIR: where the stores go, the temporary folder by default)
#include "app/FirstRun.h"
#include "app/SavedSettings.h"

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
}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = fs::path(argc > 1 ? argv[1] : fs::temp_directory_path().string()) /
                         ("velvarine-first-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    constexpr int kRuns = 7;
    std::vector<double> block, one, many;
    size_t keys = 0;
    for (int r = 0; r < kRuns; ++r) {
        const fs::path store = dir / ("settings-" + std::to_string(r) + ".sqlite");
        settings::open(store.string());
        const auto t = std::chrono::steady_clock::now();
        writeFirstRunDefaultsIfNeeded();
        block.push_back(msSince(t));
        keys = settings::store().entries().size();
        settings::store().close();
        one.push_back(bareWrites(dir / "bare-1", 1));
        many.push_back(bareWrites(dir / "bare-n", int(keys)));
    }
    std::printf("first-run block on a fresh store: %.1f ms (%zu keys; median of %d)\n", median(block), keys, kRuns);
    std::printf("bare write + fdatasync, once: %.2f ms; %zu times: %.1f ms\n", median(one), keys, median(many));
    std::printf("block / one durable write = %.1f; block / %zu durable writes = %.2f\n", median(block) / median(one), keys,
                median(block) / median(many));
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
