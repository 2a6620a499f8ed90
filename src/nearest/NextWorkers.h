#pragma once

#include <functional>

// A small pool of worker threads that stay alive between runs. A compare-all run splits
// its rows over the cores; starting and ending fresh threads for every run cost more than
// a 2,000-row run gains from its fifth to eighth thread.
namespace NextWorkers {

// Runs `work` on `threads` threads at once, the calling thread among them, and returns
// when every call has returned. `work` takes its share of the job itself (from a shared
// counter, say). A second run started while one is going, or a run from inside `work`,
// gets threads of its own instead of waiting for the pool.
void Run(int threads, const std::function<void()>& work);

}  // namespace NextWorkers
