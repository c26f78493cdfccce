#pragma once
// Runs independent jobs on the cores of the machine and hands their results back in job order, so
// work split this way gives the same outcome as running the jobs one after another.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace cw::art {

template <class T>
struct JobOutcome {
    std::optional<T> value;      // set when the job returned
    std::exception_ptr error;    // set when it threw
};

// Runs every job once, on up to hardware_concurrency threads (this one included), and returns when all
// are done. Jobs must not share mutable state; the outcome of job i is at index i.
template <class T>
std::vector<JobOutcome<T>> runJobs(const std::vector<std::function<T()>>& jobs) {
    std::vector<JobOutcome<T>> outcomes(jobs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                outcomes[i].value.emplace(jobs[i]());
            } catch (...) {
                outcomes[i].error = std::current_exception();
            }
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min(cores, jobs.size());
    std::vector<std::thread> threads;
    try {
        for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // A machine that starts no more threads (a page without shared memory starts none) leaves the
        // jobs to the threads it has, this one at least.
    }
    work();
    for (std::thread& t : threads) t.join();
    return outcomes;
}

}  // namespace cw::art
