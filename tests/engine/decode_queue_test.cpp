// The background decoding threads and a process that forks: the durability tests kill forked
// copies of the game, and a copy made while a thread of ours was busy must still run.
#include "decode_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Keeps the threads allocating, as decoding pictures does.
void busyJob(std::atomic<int>& done) {
    std::vector<std::string> heap;
    for (int i = 0; i < 2000; ++i) heap.emplace_back(64 + i % 128, 'x');
    ++done;
}

}  // namespace

TEST(DecodeQueue, AForkedCopyGetsThreadsOfItsOwnAndNeverWaitsOnOnesItLacks) {
    eng::decode_queue::start();
    static std::atomic<int> done{0};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 12; ++i) eng::decode_queue::submit([] { busyJob(done); });
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);  // a copy stuck on a lock ends here rather than holding the test
            std::vector<std::string> heap(500, std::string(100, 'y'));
            std::promise<void> ran;
            eng::decode_queue::submit([&ran] { ran.set_value(); });
            ran.get_future().wait();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the forked copy " << (WIFSIGNALED(status) ? "was stopped by signal " + std::to_string(WTERMSIG(status)) : "failed");
    }
}
