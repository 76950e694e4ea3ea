#include "decode_queue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace eng::decode_queue {

namespace {
constexpr int kThreads = 3;

struct Queue {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> jobs;
    bool started = false, closing = false;
    int waiting = 0;  // threads that have reached their loop
    int running = 0;

    void run() {
        std::unique_lock lock(mutex);
        ++waiting;
        idle.notify_all();
        for (;;) {
            wake.wait(lock, [this] { return !jobs.empty() && !closing; });
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            ++running;
            lock.unlock();
            job();
            job = nullptr;  // what it held is freed before the job counts as done
            lock.lock();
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
Queue*& queueSlot() {
    static Queue* q = new Queue();
    return q;
}
Queue& queue() { return *queueSlot(); }

// A process that forks (the durability tests kill forked copies of the game) forks between
// jobs, never while a thread of ours is starting or decoding: a thread caught holding the
// allocator's lock would leave the child waiting on it forever. The child has none of the
// threads, so it gets a queue of its own, with the jobs still waiting, and starts its own.
void beforeFork() {
    Queue& q = queue();
    std::unique_lock lock(q.mutex);
    q.idle.wait(lock, [&q] { return q.running == 0; });
    lock.release();  // held across the fork, so no thread picks a job meanwhile
}
void afterForkInParent() { queue().mutex.unlock(); }
void afterForkInChild() {
    // The old queue's lock and wake-ups belong to threads the child does not have: it stays
    // behind, untouched.
    Queue* fresh = new Queue();
    fresh->jobs = std::move(queue().jobs);
    queueSlot() = fresh;
}

// Made at the first job, so destroyed before whatever the jobs' users made earlier.
struct CloseAtExit {
    ~CloseAtExit() { queue().close(); }
};
}  // namespace

bool available() { return true; }

void start() {
    static const bool forkHandled = pthread_atfork(beforeFork, afterForkInParent, afterForkInChild) == 0;
    (void)forkHandled;
    Queue& q = queue();
    std::unique_lock lock(q.mutex);
    if (q.started) return;
    q.started = true;
    for (int i = 0; i < kThreads; ++i) std::thread([&q] { q.run(); }).detach();
    // Back only once every thread waits for work: none is still starting.
    q.idle.wait(lock, [&q] { return q.waiting == kThreads; });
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
