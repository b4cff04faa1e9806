#include "data/RecordFileWriter.h"

#include "app/CFunc.h"
#include "data/CChangeStr.h"

#include "engine/core/Log.h"
#include "engine/storage/FileBatch.h"

#include <chrono>
#include <vector>

namespace {

std::string const kWriteFailed = "文件写入失败:";
constexpr auto kQuietSpell = std::chrono::milliseconds(5);
constexpr auto kGatherLimit = std::chrono::milliseconds(250);

} // namespace

RecordFileWriter& RecordFileWriter::instance()
{
    static RecordFileWriter s_writer;
    return s_writer;
}

RecordFileWriter::~RecordFileWriter()
{
    Flush();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void RecordFileWriter::Write(std::string path, std::string text, bool scramble)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
        Entry& e = m_entries[path];
        e.text = std::move(text);
        e.scramble = scramble;
        ++e.version;
        ++m_writes;
        if (!e.queued) {
            e.queued = true;
            m_order.push_back(std::move(path));
        }
    }
    m_work.notify_one();
}

std::optional<std::string> RecordFileWriter::Pending(std::string const& path) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(path);
    if (it == m_entries.end())
        return std::nullopt;
    return it->second.text;
}

void RecordFileWriter::Flush()
{
    std::unique_lock lock(m_mutex);
    ++m_flushers;
    m_work.notify_all();
    m_idle.wait(lock, [this] { return m_entries.empty(); });
    --m_flushers;
}

void RecordFileWriter::Run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_work.wait(lock, [this] { return m_stop || !m_order.empty(); });
        if (m_order.empty())
            return; // stopping with nothing left
        // A save pass hands its files over one after another: wait until they stop coming (a
        // short quiet spell, or someone waiting in Flush), so that a pass is one batch and one
        // flush rather than as many as the writer happens to catch.
        auto gather_until = std::chrono::steady_clock::now() + kGatherLimit;
        while (!m_stop && m_flushers == 0 && std::chrono::steady_clock::now() < gather_until) {
            uint64_t seen = m_writes;
            if (!m_work.wait_for(lock, kQuietSpell, [&] { return m_stop || m_flushers > 0 || m_writes != seen; }))
                break;
        }
        // Everything waiting goes in one batch: written, made durable together, then renamed.
        // A file saved again meanwhile goes in the next batch, so its versions stay in order.
        struct Taken {
            std::string path, text;
            bool scramble;
            uint64_t version;
        };
        std::vector<Taken> taken;
        taken.reserve(m_order.size());
        for (auto& path : m_order) {
            Entry& e = m_entries[path];
            e.queued = false;
            taken.push_back({std::move(path), e.text, e.scramble, e.version});
        }
        m_order.clear();
        lock.unlock();

        engine::FileBatch batch;
        for (auto const& t : taken)
            batch.add(CFunc::ReplaceFileStart(t.path),
                      t.scramble ? CChangeStr::jja(t.text, CChangeStr::kRecordKey) : t.text);
        for (auto const& error : batch.commit())
            engine::Log::error(kWriteFailed + error.message);

        lock.lock();
        for (auto const& t : taken) {
            auto it = m_entries.find(t.path);
            if (it != m_entries.end() && it->second.version == t.version && !it->second.queued)
                m_entries.erase(it);
        }
        if (m_entries.empty())
            m_idle.notify_all();
    }
}
