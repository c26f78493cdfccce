#pragma once
// Worker threads that share out the parts of a fixed step that may run side by side (the crowd's own
// swim steps, the drift of thousands of bodies).
//
// - forEach(count, work) cuts [0, count) into slices of `slice` indices and runs work(begin, end) for
//   each, on the workers and on the calling thread, and returns once every slice is done. Each takes
//   the next slice left, so a worker the system holds back (cores busy drawing, say) delays the
//   step by one small slice at most: the calling thread takes the rest. Without workers (the
//   default), or for a count too small to be worth sharing, the calling thread runs [0, count) itself.
// - The work for an index may read anything nobody writes meanwhile and write only what belongs to
//   that index: then the result is the same, bit for bit, whatever the number of workers.
// - One forEach at a time, from one thread: work must not call forEach.
// - setThreads stops the workers there are and starts `threads` new ones (0: none).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace cw {

class Workers {
public:
    // Indices a slice has: enough that a slice's work outweighs handing it over.
    static constexpr std::size_t defaultSlice = 256;

    explicit Workers(int threads = 0);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void setThreads(int threads);
    int threads() const { return int(threads_.size()); }

    template <class Work>
    void forEach(std::size_t count, Work&& work, std::size_t slice = defaultSlice) {
        if (threads_.empty() || count < 2 * slice) {
            if (count > 0) work(std::size_t(0), count);
            return;
        }
        run(count, slice, &work, [](void* w, std::size_t begin, std::size_t end) { (*static_cast<Work*>(w))(begin, end); });
    }

private:
    using Trampoline = void (*)(void*, std::size_t, std::size_t);
    void run(std::size_t count, std::size_t slice, void* work, Trampoline call);
    void serve();
    // Runs slices of the current job until none is left; returns how many it ran.
    std::size_t takeSlices();
    void stop();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;   // workers: a new job, or stop
    std::condition_variable done_;   // the caller: the last slice is done
    std::uint64_t job_ = 0;          // counts the jobs handed out
    bool stopping_ = false;
    // The current job; read under mutex_ by a worker before it takes slices.
    void* work_ = nullptr;
    Trampoline call_ = nullptr;
    std::size_t count_ = 0, slice_ = 0, slices_ = 0;
    std::size_t next_ = 0;      // the next slice to take (under mutex_)
    std::size_t finished_ = 0;  // slices done (under mutex_)
};

}  // namespace cw
