// The saved settings' costs on this disk: opening a store of the game's size with the quick
// and the full integrity check, the first-run block (as a new store, as one transaction and
// key by key) beside one bare write+fdatasync, and the last-good copy. Figures only; nothing here is a pass or fail.
#include <engine/store.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Values = std::vector<std::pair<std::string, eng::KeyValueStore::Value>>;

// As many keys as the first-run block writes (177), and of the same shapes.
Values gameSizedBlock() {
    Values v;
    for (int i = 0; i < 176; ++i) v.emplace_back("Item_lock[" + std::to_string(i / 10) + "][" + std::to_string(i % 10) + "]", i % 3 == 0);
    v.emplace_back("temp", 1);
    return v;
}

// A folder on the disk the benchmark is run from (the build folder), not a RAM disk.
fs::path folder() {
    fs::path d = fs::current_path() / "store-bench";
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

void BM_OpenWithCheck(benchmark::State& state, const char* pragma) {
    const fs::path d = folder();
    const std::string file = (d / "settings.sqlite").string();
    {
        eng::KeyValueStore s;
        s.open(file);
        s.setAll(gameSizedBlock());
    }
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    fs::remove_all(d);
}
BENCHMARK_CAPTURE(BM_OpenWithCheck, quick_check, "PRAGMA quick_check")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenWithCheck, integrity_check, "PRAGMA integrity_check(1)")->Unit(benchmark::kMicrosecond);

void BM_StoreOpen(benchmark::State& state) {
    const fs::path d = folder();
    const std::string file = (d / "settings.sqlite").string();
    {
        eng::KeyValueStore s;
        s.open(file);
        s.setAll(gameSizedBlock());
    }
    for (auto _ : state) {
        eng::KeyValueStore s;
        benchmark::DoNotOptimize(s.open(file));
    }
    fs::remove_all(d);
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);

void BM_FirstRunBlockOneTransaction(benchmark::State& state) {
    const fs::path d = folder();
    const Values block = gameSizedBlock();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::KeyValueStore s;
        s.open((d / ("fresh" + std::to_string(n++) + ".sqlite")).string());
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.setAll(block));
    }
    fs::remove_all(d);
}
BENCHMARK(BM_FirstRunBlockOneTransaction)->Unit(benchmark::kMillisecond);

// A first launch: the store made with the block in it (one sync of the file, one of the folder).
void BM_FirstRunBlockAsANewStore(benchmark::State& state) {
    const fs::path d = folder();
    const Values block = gameSizedBlock();
    int n = 0;
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(eng::KeyValueStore::create((d / ("new" + std::to_string(n++) + ".sqlite")).string(), block, error));
    fs::remove_all(d);
}
BENCHMARK(BM_FirstRunBlockAsANewStore)->Unit(benchmark::kMillisecond);

// The same first launch through an empty store: opening makes its table, then the block.
void BM_FirstRunBlockAfterAnEmptyStore(benchmark::State& state) {
    const fs::path d = folder();
    const Values block = gameSizedBlock();
    int n = 0;
    for (auto _ : state) {
        eng::KeyValueStore s;
        s.open((d / ("empty" + std::to_string(n++) + ".sqlite")).string());
        benchmark::DoNotOptimize(s.setAll(block));
    }
    fs::remove_all(d);
}
BENCHMARK(BM_FirstRunBlockAfterAnEmptyStore)->Unit(benchmark::kMillisecond);

void BM_FirstRunBlockKeyByKey(benchmark::State& state) {
    const fs::path d = folder();
    const Values block = gameSizedBlock();
    int n = 0;
    for (auto _ : state) {
        eng::KeyValueStore s;
        s.open((d / ("fresh" + std::to_string(n++) + ".sqlite")).string());
        for (const auto& [k, v] : block) s.setBoolForKey(k, std::get_if<bool>(&v) ? std::get<bool>(v) : true);
    }
    fs::remove_all(d);
}
BENCHMARK(BM_FirstRunBlockKeyByKey)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareWriteAndFdatasync(benchmark::State& state) {
    const fs::path d = folder();
    int fd = ::open((d / "bare").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char page[4096] = {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pwrite(fd, page, sizeof page, 0));
        ::fdatasync(fd);
    }
    ::close(fd);
    fs::remove_all(d);
}
BENCHMARK(BM_BareWriteAndFdatasync)->Unit(benchmark::kMillisecond);

void BM_LastGoodCopy(benchmark::State& state) {
    const fs::path d = folder();
    eng::KeyValueStore s;
    s.open((d / "settings.sqlite").string());
    s.setAll(gameSizedBlock());
    const std::string copy = (d / "settings.sqlite.last-good").string();
    for (auto _ : state) benchmark::DoNotOptimize(s.copyTo(copy));
    s.close();
    fs::remove_all(d);
}
BENCHMARK(BM_LastGoodCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
