#pragma once
// Draw records: what one renderer drew into one target in its last frame, one record per drawn
// thing in drawing order, and the comparison that turns two frames of records into damage.
//
// A record names its thing (a stable key, such as the object id of its renderer), sums up how
// it was drawn (a signature over everything that decides its pixels) and bounds its pixels on
// the target (box). Comparing the records of two frames, a thing that appeared, went, changed
// its signature or changed its place in the drawing order among the others damages its old and
// its new box; everything else is left alone. Finer changes (part of a mesh) come in through
// the `refine` callback, which may narrow the damage of a record whose `detail` alone changed.

#include "engine/render/DamageRegion.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

struct DrawRecord {
    uint64_t key = 0;
    uint64_t signature = 0; // everything but `detail`
    uint64_t detail = 0;    // a part that may change on its own (a mesh version)
    ScissorRect box;        // the pixels it may cover; rows top first
    uint32_t payload = 0;   // the renderer's own index for the record
};

// What one camera drew into one target last, so that its next render there draws only what
// changed.
struct CameraRecord {
    bool valid = false;
    uint64_t camera_key = 0;     // which camera drew
    uint64_t camera_state = 0;   // its view, projection, clears and the target's size and samples
    uint64_t target_version = 0; // of the target's texture right after that render
    std::vector<DrawRecord> records;

    void reset()
    {
        valid = false;
        records.clear();
    }
};

class DrawRecordDiff {
public:
    // Called for a record whose signature and order held but whose detail changed: adds its
    // damage and returns true, or returns false for the whole old and new box.
    using Refine = std::function<bool(DrawRecord const& old_record, DrawRecord const& new_record)>;

    // Adds the damage between two frames of records to `damage`.
    void compare(std::vector<DrawRecord> const& old_records, std::vector<DrawRecord> const& new_records,
                 DamageRegion& damage, Refine const& refine = {});

private:
    std::unordered_map<uint64_t, uint32_t> m_old_index;
    std::vector<uint32_t> m_sequence; // old indices of kept records, in new order
    std::vector<uint32_t> m_sequence_new;
    std::vector<uint32_t> m_tails;
    std::vector<int32_t> m_previous;
    std::vector<uint8_t> m_in_order;
    std::vector<uint8_t> m_seen;
};

} // namespace engine
