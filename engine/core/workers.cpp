/*
 * Shares one job at a time between worker threads and the calling thread. run() publishes the job
 * under the mutex and wakes the workers. They and the caller then draw slice indices from one
 * counter until all are finished.
 */
#include "engine/core/workers.h"

#include <algorithm>
#include <string>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace cw {

Workers::Workers(int threads) { setThreads(threads); }

Workers::~Workers() { stop(); }

void Workers::setThreads(int threads) {
    stop();
    // Needs no lock, as stop() has joined every worker; left true, new workers would return at
    // once.
    stopping_ = false;
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this, i] {
#if defined(__linux__)
            // Named, so a profiler tells them from the game's own thread.
            pthread_setname_np(pthread_self(), ("steps-" + std::to_string(i + 1)).c_str());
#endif
            serve();
        });
}

void Workers::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

void Workers::run(std::size_t count, std::size_t slice, void* work, Trampoline call) {
    {
        std::lock_guard lock(mutex_);
        work_ = work;
        call_ = call;
        count_ = count;
        slice_ = slice;
        // Rounds up: 600 indices in slices of 256 make 3, the last being [512, 600).
        slices_ = (count + slice - 1) / slice;
        next_ = 0;
        finished_ = 0;
        ++job_;
    }
    wake_.notify_all();
    takeSlices();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_ == slices_; });
    work_ = nullptr;
}

std::size_t Workers::takeSlices() {
    std::size_t ran = 0;
    for (;;) {
        std::size_t index;
        {
            std::lock_guard lock(mutex_);
            // Reports the previous slice under the same lock that takes the next.
            if (ran > 0) finished_ += 1;
            if (ran > 0 && finished_ == slices_) done_.notify_one();
            if (next_ == slices_) return ran;
            index = next_++;
        }
        // Job fields are stable without the lock: run() cannot return before this slice is
        // counted.
        const std::size_t begin = index * slice_;
        call_(work_, begin, std::min(count_, begin + slice_));
        ++ran;
    }
}

void Workers::serve() {
    // A worker started after earlier jobs wakes at once, finds no slice left and waits again.
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
            if (stopping_) return;
            seen = job_;
        }
        takeSlices();
    }
}

}  // namespace cw
