#pragma once
// A small fixed pool of worker threads for the rasteriser. run() hands out task indices to the
// workers and to the calling thread and returns when every task is done. One run at a time;
// a run started from inside a task runs inline on that thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class ThreadPool {
public:
    // `threads` counts the caller: 1 means no worker threads.
    explicit ThreadPool(int threads);
    ~ThreadPool();
    ThreadPool(ThreadPool const&) = delete;
    ThreadPool& operator=(ThreadPool const&) = delete;

    // The render pool: hardware threads, at most 8.
    static ThreadPool& shared();

    int thread_count() const { return int(m_workers.size()) + 1; }

    // Calls fn(task, worker) for every task in [0, count); worker is in [0, thread_count()).
    template<typename Fn>
    void run(int count, Fn&& fn)
    {
        using F = std::remove_reference_t<Fn>;
        run_erased(
            count, [](void* context, int task, int worker) { (*static_cast<F*>(context))(task, worker); },
            const_cast<void*>(static_cast<void const*>(&fn)));
    }

private:
    using TaskFn = void (*)(void*, int, int);
    void run_erased(int count, TaskFn fn, void* context);
    void work(int worker);
    void drain(int worker);

    std::vector<std::jthread> m_workers;
    std::mutex m_run_mutex; // one run at a time

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    uint64_t m_generation = 0;
    bool m_stopping = false;
    bool m_open = false; // the current run still takes workers
    int m_active = 0;    // workers inside the current run

    TaskFn m_fn = nullptr;
    void* m_context = nullptr;
    int m_count = 0;
    std::atomic<int> m_next{0};
};

} // namespace engine
