#pragma once
// Writes record files on one background thread, so a save pass costs the main thread only the
// records' texts. The files waiting (gathered until a pass stops handing them over) are
// scrambled and written as one engine::FileBatch: made durable together at the cost of about
// one flush, each file always whole (its old or its new version, wherever the program stops).
// A save of a file that is still waiting replaces the waiting text, and reads see waiting
// texts, so the store always reads what it last saved.
// Flush() waits until every waiting file is on disk; the record folder is flushed before it is
// cleared, and the writer flushes when the program ends.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

class RecordFileWriter {
public:
    static RecordFileWriter& instance();
    ~RecordFileWriter();

    // `text` is the record's plain text; it is scrambled on the writer when `scramble` is set.
    void Write(std::string path, std::string text, bool scramble);
    // The plain text waiting to be written to `path`, if any.
    std::optional<std::string> Pending(std::string const& path) const;
    void Flush();

private:
    struct Entry {
        std::string text;
        bool scramble = true;
        uint64_t version = 0;
        bool queued = false;
    };

    RecordFileWriter() = default;
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_idle;
    std::unordered_map<std::string, Entry> m_entries;
    std::deque<std::string> m_order;
    std::thread m_thread;
    uint64_t m_writes = 0; // every Write, so the writer sees when a pass stops handing over
    int m_flushers = 0;    // threads waiting in Flush
    bool m_stop = false;
};
