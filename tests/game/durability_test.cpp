// Every saved setting that was written is there after a kill at any moment: a child process
// writes keys and reports each write that returned; it is killed with SIGKILL; the game then
// opens the store as it would at launch.
#include "game_fixture.h"
#include "killing_files.h"

#include "app/FirstRun.h"
#include "app/GameApp.h"
#include "app/SettingsKeys.h"

#include <csignal>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Durability = GameFixture;

void firstLaunch(const std::string& path) {
    GameApp& app = GameApp::createInstance();
    app.setStorePath(path);
    app.applicationDidFinishLaunching();
}

// The first-run keys that the store holds with their default value.
size_t defaultsPresent() {
    const auto all = GameFixture::saved();
    size_t n = 0;
    for (const auto& [key, value] : keys::firstRunDefaults()) {
        auto it = all.find(key);
        if (it != all.end() && it->second == value) ++n;
    }
    return n;
}

// Writes "r<round>-<i>" = i (every third one as a boolean) and "counter" = i, forever,
// reporting i on `out` once both writes have returned.
[[noreturn]] void writeForever(const std::string& path, int round, int out) {
    settings::open(path);
    writeFirstRunDefaultsIfNeeded();
    for (int i = 0;; ++i) {
        std::string key = "r" + std::to_string(round) + "-" + std::to_string(i);
        if (i % 3 == 0) settings::saveBool(key, i % 2 == 0);
        else settings::saveInt(key, i);
        settings::saveInt("counter", i);
        if (write(out, &i, sizeof i) != sizeof i) _exit(3);
    }
}

}  // namespace

// A first launch killed at each file change it makes leaves the block all there or not at
// all, and the next launch always ends with every default.
TEST_F(Durability, AFirstLaunchKilledAtAnyFileChangeLeavesTheBlockWholeOrAbsent) {
    const size_t all = keys::firstRunDefaults().size();
    // How many file changes a first launch makes: the table of kill moments is every one.
    long changes = 0;
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ASSERT_FALSE(killedWhile([&] {
            KillingFiles::install(-1);
            firstLaunch(storePath());
            settings::store().close();
            if (write(fds[1], &KillingFiles::changes, sizeof(long)) != sizeof(long)) _exit(3);
        }));
        ASSERT_EQ(read(fds[0], &changes, sizeof changes), ssize_t(sizeof changes));
        close(fds[0]);
        close(fds[1]);
    }
    ASSERT_GT(changes, 2);
    std::cout << "first launch: " << changes << " file changes, a kill at each\n";
    for (long at = 1; at <= changes; ++at) {
        SCOPED_TRACE("killed at file change " + std::to_string(at) + " of " + std::to_string(changes));
        settings::store().close();
        for (auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
        ASSERT_TRUE(killedWhile([&] {
            KillingFiles::install(at);
            firstLaunch(storePath());
            settings::store().close();
        }));
        settings::OpenResult r = settings::open(storePath());
        ASSERT_EQ(r.kind, settings::OpenResult::Kind::Opened) << r.error;
        const size_t present = defaultsPresent();
        EXPECT_TRUE(present == 0 || present == all) << present << " of " << all << " defaults";
        EXPECT_EQ(settings::loadInt(keys::temp) == 1, present == all);
        settings::store().close();
        firstLaunch(storePath());
        EXPECT_EQ(defaultsPresent(), all);
    }
}

TEST_F(Durability, EveryWriteThatReturnedSurvivesAKill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, 60000);  // microseconds before the kill
    const size_t all = keys::firstRunDefaults().size();
    size_t confirmed = 0, firstRunWhole = 0, firstRunAbsent = 0;

    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        settings::store().close();
        // Every tenth round starts as a fresh install, so some kills land in the first run.
        if (round % 10 == 0)
            for (auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeForever(storePath(), round, pipeFds[1]);
        }
        close(pipeFds[1]);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        std::vector<int> done;
        for (int i; read(pipeFds[0], &i, sizeof i) == sizeof i;) done.push_back(i);
        close(pipeFds[0]);

        settings::OpenResult r = settings::open(storePath());
        ASSERT_EQ(r.kind, settings::OpenResult::Kind::Opened) << "a store cut mid-write was taken for damaged: " << r.error;
        const auto saved = GameFixture::saved();
        for (int i : done) {
            std::string key = "r" + std::to_string(round) + "-" + std::to_string(i);
            auto it = saved.find(key);
            ASSERT_NE(it, saved.end()) << key << " was lost";
            const auto expected = i % 3 == 0 ? eng::KeyValueStore::Value(i % 2 == 0) : eng::KeyValueStore::Value(i);
            ASSERT_EQ(it->second, expected) << key;
        }
        // The write in flight at the kill may or may not have landed, but nothing reported is lost.
        if (!done.empty()) {
            EXPECT_GE(settings::loadInt("counter"), done.back());
        }
        const size_t present = defaultsPresent();
        ASSERT_TRUE(present == 0 || present == all) << present << " of " << all << " first-run defaults";
        confirmed += done.size();
        if (round % 10 == 0) ++(present == all ? firstRunWhole : firstRunAbsent);
    }
    // The figures of the proof, for whoever runs it.
    std::cout << "kill trials: 200, writes confirmed " << confirmed << ", none lost, no sound store set aside; "
              << "first launches killed: " << firstRunWhole << " with the whole block, " << firstRunAbsent << " with none of it\n";
}
