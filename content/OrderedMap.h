#pragma once
// A map that keeps its keys in insertion order, as the catalogue's tables must: the category
// table's order is the order of the home tabs, the theme table's the order of the themes.
// Lookups are hashed; values keep their addresses while the map grows (a deque holds them).

#include <deque>
#include <tuple>
#include <unordered_map>
#include <utility>

template<typename K, typename V>
class OrderedMap {
public:
    using value_type = std::pair<K const, V>;

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool contains(K const& key) const { return m_index.count(key) > 0; }
    // Room for `count` keys in the index, so a large table is hashed once.
    void reserve(size_t count) { m_index.reserve(count); }
    void clear()
    {
        m_items.clear();
        m_index.clear();
    }

    V* find(K const& key)
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    V const* find(K const& key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }

    // Adds the entry at the end; false (and nothing changed) when the key is there already.
    bool insert(K const& key, V value)
    {
        if (contains(key))
            return false;
        m_index.emplace(key, m_items.size());
        m_items.emplace_back(key, std::move(value));
        return true;
    }

    // Makes the entry in place at the end and gives it; null (and nothing changed) when the key
    // is there already. A caller that cannot fill it takes it back with pop_back().
    V* emplace_back(K const& key)
    {
        auto [it, added] = m_index.try_emplace(key, m_items.size());
        if (!added)
            return nullptr;
        return &m_items.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple())
                    .second;
    }
    // Removes the last entry.
    void pop_back()
    {
        if (m_items.empty())
            return;
        m_index.erase(m_items.back().first);
        m_items.pop_back();
    }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::deque<value_type> m_items;
    std::unordered_map<K, size_t> m_index;
};
