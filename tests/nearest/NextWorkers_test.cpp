#include "nearest/NextWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Each call records the thread it ran on; a run of N threads makes N calls on N threads.
struct Calls {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> count{0};
    void Note()
    {
        ++count;
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    }
};

TEST(NextWorkers, RunsOnAsManyThreadsAsAskedAndReturnsWhenAllAreDone)
{
    for (const int n : {1, 2, 5, 8, 3, 8}) {
        Calls calls;
        std::atomic<int> arrived{0};
        NextWorkers::Run(n, [&] {
            // Every call waits for the others: a run that left one out, or returned early,
            // would hang here or fail the count below.
            ++arrived;
            while (arrived.load() < n) std::this_thread::yield();
            calls.Note();
        });
        EXPECT_EQ(calls.count.load(), n) << n;
        EXPECT_EQ(int(calls.threads.size()), n) << n;
        EXPECT_TRUE(calls.threads.count(std::this_thread::get_id())) << "the caller takes part";
    }
}

TEST(NextWorkers, NestedAndConcurrentRunsEachFinish)
{
    std::atomic<int> inner{0};
    NextWorkers::Run(3, [&] { NextWorkers::Run(2, [&] { ++inner; }); });
    EXPECT_EQ(inner.load(), 6);

    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int r = 0; r < 50; ++r) NextWorkers::Run(4, [&] { ++total; });
        });
    for (auto& t : callers) t.join();
    EXPECT_EQ(total.load(), 4 * 50 * 4);
}

}  // namespace
