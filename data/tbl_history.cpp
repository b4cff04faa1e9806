/*
 * Maps one picture's history to JSON through a static field table. Most fields go through Field,
 * but progress and playSec have their own writers and readers, because they are stored as whole
 * numbers and held as floats.
 */
#include "data/tbl_history.h"

#include "app/Fun.h"
#include "data/RecordJson.h"

#include <cmath>

namespace {

int32_t floor_to_int32(float value)
{
    float f = std::floor(value);
    // 2147483648.0f is exactly 2^31, one above the largest int32_t, hence >= on that side. Casting
    // a value outside the range would be undefined.
    if (!std::isfinite(f) || f < -2147483648.0f || f >= 2147483648.0f)
        return 0;
    return int32_t(f);
}

} // namespace

int32_t Float2int100::Write(float value)
{
    float product = value * 100.0f; // in single precision, as the stored hundredths always were
    // 12.5 becomes 1250 and 0.125 becomes 12; flooring means -0.125 becomes -13.
    return floor_to_int32(product);
}

float Float2int100::Read(json const& token)
{
    // Only a whole number (or a text holding one) is hundredths; a fraction is not.
    int32_t v = 0;
    bool whole = token.is_number_integer() || token.is_number_unsigned() || token.is_string();
    if (!whole || !record_json::read(token, v))
        return 0;
    return float(v) / 100.0f;
}

int32_t Float2int::Write(float value) { return floor_to_int32(value); }

// The date is fetched once, so addtime and leveltime start out equal.
tbl_history::tbl_history() : tbl_history(Fun::GetServerDate()) {}

tbl_history::tbl_history(DateTime now) : addtime(this, now), leveltime(this, now) {}

void tbl_history::ClearData()
{
    // Only these four fields are reset; mbid, the dates, love and isReward keep their values.
    playSec = 0.0f;
    history = std::vector<int>{};
    progress = 0.0f;
    tipNum = 0;
}

std::vector<RecordField<tbl_history>> const& tbl_history::Fields()
{
    using H = tbl_history;
    static std::vector<RecordField<H>> const s_fields = {
        Field("mbver", &H::mbver),
        {"progress", [](H const& h, RecordWriter& w) { w.value(Float2int100::Write(h.progress)); },
         [](H& h, json const& j) {
             // An unreadable progress becomes 0 and still counts as read, whereas playSec below
             // reports failure and keeps its old value.
             h.progress = Float2int100::Read(j);
             return true;
         }},
        Field("history", &H::history),
        Field("hintCount", &H::hintCount),
        Field("addtime", &H::addtime),
        Field("leveltime", &H::leveltime),
        Field("passtime", &H::passtime),
        Field("mbid", &H::mbid),
        Field("isdel", &H::isdel),
        Field("isReward", &H::isReward),
        Field("tipNum", &H::tipNum),
        {"playSec", [](H const& h, RecordWriter& w) { w.value(Float2int::Write(h.playSec)); },
         [](H& h, json const& j) {
             float v = 0;
             if (!record_json::read(j, v))
                 return false;
             h.playSec = v;
             return true;
         }},
        Field("love", &H::love),
    };
    return s_fields;
}

std::string tbl_history::ToString() const { return WriteRecord(*this); }
