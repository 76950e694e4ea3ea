#include "decode_queue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace eng::decode_queue {

namespace {
constexpr int kThreads = 3;

struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool started = false;

    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
};

// Never destroyed: its threads wait on it until the process ends.
Queue& queue() {
    static Queue* q = new Queue();
    return *q;
}
}  // namespace

void submit(std::function<void()> job) {
    Queue& q = queue();
    {
        std::lock_guard lock(q.mutex);
        q.jobs.push_back(std::move(job));
        if (!q.started) {
            q.started = true;
            for (int i = 0; i < kThreads; ++i) std::thread([&q] { q.run(); }).detach();
        }
    }
    q.wake.notify_one();
}

}  // namespace eng::decode_queue
