#include "bridge/KeepingThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace keeping_thread {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

class Keeper;
Keeper*& keeperSlot();
bool ended = false;  // the keeper is gone: a job posted later (at the very end) runs at once

// Started with the first job; at the program's end it finishes every job first.
class Keeper {
public:
    ~Keeper() {
        keeperSlot() = nullptr;
        ended = true;
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
    }

    void settle() {
        std::unique_lock lock(mutex_);
        if (std::this_thread::get_id() == thread_.get_id()) return;  // a job waiting on itself
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !jobs_.empty() || closing_; });
            if (jobs_.empty()) return;  // closing, and nothing left
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            job();
            job = nullptr;  // what it took along goes here, before the wait is over
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false, closing_ = false;
    std::thread thread_;
};

Keeper*& keeperSlot() {
    static Keeper* k = nullptr;
    return k;
}
Keeper& keeper() {
    static Keeper k;
    keeperSlot() = &k;
    return k;
}
}  // namespace

void post(std::function<void()> job) {
    if (!kThreads || ended) {
        job();
        return;
    }
    keeper().post(std::move(job));
}

void settle() {
    if (Keeper* k = keeperSlot()) k->settle();
}

}  // namespace keeping_thread
