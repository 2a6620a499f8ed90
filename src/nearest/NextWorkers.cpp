#include "nearest/NextWorkers.h"

#include <atomic>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

namespace NextWorkers {
namespace {

// Workers sleep on a semaphore each. A run wakes the first; every woken worker wakes two
// more before it starts, so the caller pays for one wake-up instead of one per worker (a
// wake-up of a sleeping core costs tens of microseconds on a virtual machine).
class Pool {
public:
    ~Pool()
    {
        stopping.store(true);
        for (auto& w : workers) w->go.release();
        for (auto& w : workers) w->thread.join();
    }

    // False when the pool is busy with another run; the caller then starts its own threads.
    bool TryRun(int helpers, const std::function<void()>& work)
    {
        if (busy.exchange(true, std::memory_order_acquire)) return false;
        while (int(workers.size()) < helpers) {
            auto w = std::make_unique<Worker>();
            const int index = int(workers.size());
            w->thread = std::thread([this, self = w.get(), index] { serve(*self, index); });
            workers.push_back(std::move(w));
        }
        job = &work;
        count = helpers;
        running.store(helpers, std::memory_order_relaxed);
        workers[0]->go.release();
        work();
        finished.acquire();
        job = nullptr;
        busy.store(false, std::memory_order_release);
        return true;
    }

private:
    struct Worker {
        std::binary_semaphore go{0};
        std::thread thread;
    };

    void serve(Worker& self, int index)
    {
        for (;;) {
            self.go.acquire();
            if (stopping.load()) return;
            for (const int next : {2 * index + 1, 2 * index + 2})
                if (next < count) workers[std::size_t(next)]->go.release();
            (*job)();
            if (running.fetch_sub(1, std::memory_order_acq_rel) == 1) finished.release();
        }
    }

    // Grown only by the run that holds `busy`, before it wakes anyone; a worker reads the
    // list only when woken, to wake the next ones.
    std::vector<std::unique_ptr<Worker>> workers;
    std::atomic<bool> busy{false};
    std::atomic<bool> stopping{false};
    std::atomic<int> running{0};
    std::binary_semaphore finished{0};
    const std::function<void()>* job = nullptr;
    int count = 0;
};

Pool& pool()
{
    static Pool p;
    return p;
}

}  // namespace

void Run(int threads, const std::function<void()>& work)
{
    const int helpers = threads - 1;
    if (helpers <= 0) {
        work();
        return;
    }
    if (pool().TryRun(helpers, work)) return;
    std::vector<std::thread> own;
    own.reserve(std::size_t(helpers));
    for (int t = 0; t < helpers; ++t) own.emplace_back(work);
    work();
    for (auto& t : own) t.join();
}

}  // namespace NextWorkers
