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
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> jobs;
    bool started = false, closing = false;
    int running = 0;

    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return !jobs.empty() && !closing; });
                job = std::move(jobs.front());
                jobs.pop_front();
                ++running;
            }
            job();
            std::lock_guard lock(mutex);
            --running;
            idle.notify_all();
        }
    }
    // At exit: jobs not begun are dropped and running ones finish before the rest of the
    // program's statics (the ones a job may use) go.
    void close() {
        std::unique_lock lock(mutex);
        closing = true;
        jobs.clear();
        idle.wait(lock, [this] { return running == 0; });
    }
};

// Never destroyed: its threads wait on it until the process ends.
Queue& queue() {
    static Queue* q = new Queue();
    return *q;
}

// Made at the first job, so destroyed before whatever the jobs' users made earlier.
struct CloseAtExit {
    ~CloseAtExit() { queue().close(); }
};
}  // namespace

bool available() { return true; }

void start() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    if (q.started) return;
    q.started = true;
    for (int i = 0; i < kThreads; ++i) std::thread([&q] { q.run(); }).detach();
}

void submit(std::function<void()> job) {
    if (!available()) return job();
    static CloseAtExit closeAtExit;
    start();
    Queue& q = queue();
    {
        std::lock_guard lock(q.mutex);
        q.jobs.push_back(std::move(job));
    }
    q.wake.notify_one();
}

}  // namespace eng::decode_queue
