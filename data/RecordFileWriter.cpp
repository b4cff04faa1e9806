#include "data/RecordFileWriter.h"

#include "app/CFunc.h"
#include "data/CChangeStr.h"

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
    m_idle.wait(lock, [this] { return m_entries.empty(); });
}

void RecordFileWriter::Run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_work.wait(lock, [this] { return m_stop || !m_order.empty(); });
        if (m_order.empty())
            return; // stopping with nothing left
        std::string path = std::move(m_order.front());
        m_order.pop_front();
        Entry& e = m_entries[path];
        e.queued = false;
        std::string text = e.text;
        bool scramble = e.scramble;
        uint64_t version = e.version;
        lock.unlock();

        CFunc::StreamWriter(path, scramble ? CChangeStr::jja(text, CChangeStr::kRecordKey) : text);

        lock.lock();
        auto it = m_entries.find(path);
        if (it != m_entries.end() && it->second.version == version && !it->second.queued)
            m_entries.erase(it);
        if (m_entries.empty())
            m_idle.notify_all();
    }
}
