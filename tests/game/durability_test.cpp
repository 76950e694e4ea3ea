// Every saved setting that was written is there after a kill at any moment: a child process
// writes keys in a loop and reports each write that returned; it is killed with SIGKILL at a
// random moment; the game then opens the store as it would at launch.
#include "game_fixture.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Durability = GameFixture;

// Writes "r<round>-<i>" = i (every third one as a boolean) and "counter" = i, forever,
// reporting i on `out` once both writes have returned.
[[noreturn]] void writeForever(const std::string& path, int round, int out) {
    settings::open(path);
    for (int i = 0;; ++i) {
        std::string key = "r" + std::to_string(round) + "-" + std::to_string(i);
        if (i % 3 == 0) settings::saveBool(key, i % 2 == 0);
        else settings::saveInt(key, i);
        settings::saveInt("counter", i);
        if (write(out, &i, sizeof i) != sizeof i) _exit(3);
    }
}

}  // namespace

TEST_F(Durability, EveryWriteThatReturnedSurvivesAKill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, 40000);  // microseconds before the kill

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        settings::store().close();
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
        const auto all = saved();
        for (int i : done) {
            std::string key = "r" + std::to_string(round) + "-" + std::to_string(i);
            auto it = all.find(key);
            ASSERT_NE(it, all.end()) << key << " was lost";
            const auto expected = i % 3 == 0 ? eng::KeyValueStore::Value(i % 2 == 0) : eng::KeyValueStore::Value(i);
            ASSERT_EQ(it->second, expected) << key;
        }
        // The write in flight at the kill may or may not have landed, but nothing reported is lost.
        if (!done.empty()) {
            EXPECT_GE(settings::loadInt("counter"), done.back());
        }
    }
}
