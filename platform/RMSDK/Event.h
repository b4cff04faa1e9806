#pragma once
// An event of the Android-side wrappers. Handlers are added and removed by id, and one handler
// may be assigned: assigning replaces only the assigned handler, never the added ones, so a
// subscriber that adds is not lost to one that assigns, whichever comes first. Raising runs the
// assigned handler, then the added ones in the order they were added; an event without handlers
// is skipped. Handlers added or removed while the event runs take effect at its next raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace RMSDK {

template<typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id add(Handler handler)
    {
        Id id = ++m_next;
        m_added.push_back({id, std::move(handler)});
        return id;
    }
    void remove(Id id)
    {
        std::erase_if(m_added, [id](auto const& e) { return e.id == id; });
    }
    void assign(Handler handler) { m_assigned = std::move(handler); }
    void clear()
    {
        m_assigned = nullptr;
        m_added.clear();
    }
    bool empty() const { return !m_assigned && m_added.empty(); }
    size_t count() const { return (m_assigned ? 1 : 0) + m_added.size(); }

    void operator()(Args... args) const
    {
        if (empty())
            return;
        auto assigned = m_assigned;
        auto added = m_added;
        if (assigned)
            assigned(args...);
        for (auto const& e : added) {
            if (e.fn)
                e.fn(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    Handler m_assigned;
    std::vector<Entry> m_added;
    Id m_next = 0;
};

} // namespace RMSDK
