#pragma once
// UiEvent: a list of listeners that a widget invokes (a button's click, a toggle's value). A
// listener added during an invoke runs from the next invoke on; one removed during an invoke
// does not run if it has not run yet.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::ui {

using ListenerId = uint64_t;

template<typename... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId add_listener(Fn fn)
    {
        ListenerId id = ++m_next;
        m_listeners.push_back({id, std::move(fn)});
        return id;
    }
    void remove_listener(ListenerId id)
    {
        std::erase_if(m_listeners, [&](Entry const& e) { return e.id == id; });
    }
    void remove_all_listeners() { m_listeners.clear(); }
    // Replaces every listener with this one.
    ListenerId set_listener(Fn fn)
    {
        m_listeners.clear();
        return add_listener(std::move(fn));
    }
    size_t listener_count() const { return m_listeners.size(); }

    void invoke(Args... args)
    {
        std::vector<ListenerId> ids;
        ids.reserve(m_listeners.size());
        for (auto const& e : m_listeners)
            ids.push_back(e.id);
        for (ListenerId id : ids) {
            auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [&](Entry const& e) { return e.id == id; });
            if (it == m_listeners.end())
                continue;
            Fn fn = it->fn; // the listener may remove itself
            fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
    };
    std::vector<Entry> m_listeners;
    ListenerId m_next = 0;
};

} // namespace engine::ui
