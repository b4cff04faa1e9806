/*
 * Matches two frames of records by key and adds the boxes where they differ to the damage.
 * Additions, removals and changed looks are settled first; the records left over are then checked
 * for a changed drawing order, and those that kept their place for a changed detail. Damage
 * already in the region stays, and the working arrays are refilled on each call.
 */
#include "engine/render/DrawRecord.h"

#include <algorithm>

namespace engine {

void DrawRecordDiff::compare(std::vector<DrawRecord> const& old_records, std::vector<DrawRecord> const& new_records,
                             DamageRegion& damage, Refine const& refine)
{
    m_old_index.clear();
    m_old_index.reserve(old_records.size());
    for (uint32_t i = 0; i < old_records.size(); ++i)
        m_old_index.emplace(old_records[i].key, i);
    m_seen.assign(old_records.size(), 0);
    m_sequence.clear();
    m_sequence_new.clear();

    for (uint32_t j = 0; j < new_records.size(); ++j) {
        DrawRecord const& now = new_records[j];
        auto it = m_old_index.find(now.key);
        // A key repeated in the new frame matches once, and later uses count as new things.
        // Repeats in the old frame stay unseen and are damaged as removed.
        if (it == m_old_index.end() || m_seen[it->second]) {
            damage.add(now.box);
            continue;
        }
        uint32_t i = it->second;
        m_seen[i] = 1;
        DrawRecord const& before = old_records[i];
        if (before.signature != now.signature || !(before.box == now.box)) {
            damage.add(before.box);
            damage.add(now.box);
            continue;
        }
        m_sequence.push_back(i);
        m_sequence_new.push_back(j);
    }
    for (uint32_t i = 0; i < old_records.size(); ++i)
        if (!m_seen[i])
            damage.add(old_records[i].box);

    // Records that kept their look but changed places with others: the longest run that kept
    // its order stays, the rest are drawn again where they are.
    size_t n = m_sequence.size();
    // m_tails[i] ends the increasing run of length i + 1 that has the smallest last old index, and
    // m_previous links each entry to the one before it. Old A B C D drawn as D A B C gives the
    // sequence 3 0 1 2: A B C stays and only D is damaged.
    m_tails.clear();
    m_previous.assign(n, -1);
    for (size_t k = 0; k < n; ++k) {
        uint32_t v = m_sequence[k];
        auto pos = std::lower_bound(m_tails.begin(), m_tails.end(), v,
                                    [&](uint32_t tail, uint32_t value) { return m_sequence[tail] < value; });
        size_t at = size_t(pos - m_tails.begin());
        if (at > 0)
            m_previous[k] = int32_t(m_tails[at - 1]);
        if (pos == m_tails.end())
            m_tails.push_back(uint32_t(k));
        else
            *pos = uint32_t(k);
    }
    m_in_order.assign(n, 0);
    for (int32_t k = m_tails.empty() ? -1 : int32_t(m_tails.back()); k >= 0; k = m_previous[size_t(k)])
        m_in_order[size_t(k)] = 1;
    for (size_t k = 0; k < n; ++k) {
        DrawRecord const& before = old_records[m_sequence[k]];
        DrawRecord const& now = new_records[m_sequence_new[k]];
        if (!m_in_order[k]) {
            damage.add(before.box);
            damage.add(now.box);
        } else if (before.detail != now.detail) {
            if (!refine || !refine(before, now)) {
                damage.add(before.box);
                damage.add(now.box);
            }
        }
    }
}

} // namespace engine
