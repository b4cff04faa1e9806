/*
 * Shares numbered tasks between sleeping workers and the calling thread. run_erased() publishes a
 * run under m_mutex and wakes the workers; each thread then claims indices from the atomic m_next
 * until they run out.
 */
#include "engine/render/ThreadPool.h"

#include <algorithm>

namespace engine {

namespace {
thread_local bool t_in_pool_task = false;
}

ThreadPool::ThreadPool(int threads)
{
    for (int i = 1; i < std::max(threads, 1); ++i)
        m_workers.emplace_back([this, i] { work(i); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // Must happen here: m_workers is declared first, so it would otherwise be destroyed after the
    // mutex and condition variables its threads use.
    m_workers.clear(); // joins
}

ThreadPool& ThreadPool::shared()
{
    static ThreadPool pool(int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
    return pool;
}

void ThreadPool::drain(int worker)
{
    t_in_pool_task = true;
    for (int task = m_next.fetch_add(1); task < m_count; task = m_next.fetch_add(1))
        m_fn(m_context, task, worker);
    t_in_pool_task = false;
}

void ThreadPool::run_erased(int count, TaskFn fn, void* context)
{
    if (count <= 0)
        return;
    // A nested run must not reach m_run_mutex, which the outer run holds until its tasks finish:
    // it would deadlock.
    if (t_in_pool_task || m_workers.empty() || count == 1) {
        for (int task = 0; task < count; ++task)
            fn(context, task, 0);
        return;
    }
    std::lock_guard run_lock(m_run_mutex);
    {
        std::lock_guard lock(m_mutex);
        m_fn = fn;
        m_context = context;
        m_count = count;
        m_next.store(0);
        m_open = true;
        ++m_generation;
    }
    m_wake.notify_all();
    drain(0);
    // Close the run: a worker that wakes late (a busy machine) finds nothing to join, so the
    // caller only waits for workers still inside a task.
    std::unique_lock lock(m_mutex);
    m_open = false;
    // The caller's drain() has seen every index claimed, so no active workers means all tasks are
    // done and the caller's context may go.
    m_done.wait(lock, [this] { return m_active == 0; });
}

void ThreadPool::work(int worker)
{
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // The generation check stops a worker from rejoining a run it already drained.
            m_wake.wait(lock, [&] { return m_stopping || (m_open && m_generation != seen); });
            if (m_stopping)
                return;
            seen = m_generation;
            ++m_active;
        }
        drain(worker);
        std::lock_guard lock(m_mutex);
        if (--m_active == 0 && !m_open)
            m_done.notify_one();
    }
}

} // namespace engine
