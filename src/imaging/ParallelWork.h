#pragma once
// Runs independent pieces of work on every core: each thread makes its own Worker (zlib states and
// buffers are per thread) and takes the next index until none is left. Nothing is shared between
// pieces but their own output slots, which the caller sizes beforehand.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Calls work(worker, index) once for every index in [0, count); true when every call returned
// true. The calling thread takes part; at most one thread per core runs.
template <class Worker, class Work>
bool RunInParallel(std::size_t count, Work work)
{
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto drain = [&] {
        Worker worker;
        for (std::size_t i = next++; i < count; i = next++) {
            if (!work(worker, i)) {
                ok = false;
            }
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min(cores, count) > 1 ? std::min(cores, count) - 1 : 0;
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) {
        threads.emplace_back(drain);
    }
    drain();
    threads.clear();  // joins
    return ok;
}
