/*
 * Maps the user record to JSON through a static field table and creates random ids for it. taskP
 * is a TaskPText that marks its owner changed through a pointer, so it needs a table entry of its
 * own.
 */
#include "data/tbl_user.h"

#include "app/Fun.h"
#include "data/RecordJson.h"
#include "engine/analytics/AnalyticsClient.h"

#include <random>

// Keeps the address of the owner's needsave, so this object must not be used after its owner is
// gone.
TaskPText::TaskPText(tbl_user* owner) : m_flag(&owner->needsave) {}

TaskPText& TaskPText::operator=(std::string value)
{
    // The flag is set even when the text is the same as before.
    m_value = std::move(value);
    *m_flag = true;
    return *this;
}

tbl_user::tbl_user() : tbl_user(Fun::GetServerDate()) {}

// Both dates take the one value passed in, so a new record has equal regtime and logindate.
tbl_user::tbl_user(DateTime now) : regtime(this, now), logindate(this, now) {}

// Returns a new random UUID on each call and also hands it to the analytics client as the
// identity, so it must not be called just to get a spare id.
std::string tbl_user::ver1()
{
    // Seeded once per run from two draws, the second shifted to fill the upper 32 bits. The
    // generator is shared without a lock, so calls must not overlap.
    static std::mt19937_64 s_random{std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32)};
    uint8_t b[16];
    for (int i = 0; i < 16; i += 8) {
        uint64_t r = s_random();
        // Each 64-bit draw fills eight bytes, lowest byte first, so two draws cover all sixteen.
        for (int k = 0; k < 8; ++k)
            b[i + k] = uint8_t(r >> (8 * k));
    }
    b[6] = uint8_t((b[6] & 0x0F) | 0x40); // version 4
    // Keeps the low six bits and forces the top two to 10: 0xFF becomes 0xBF, so this byte's first
    // hex digit is 8, 9, a or b.
    b[8] = uint8_t((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes give groups of 8-4-4-4-12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += '-';
        id += hex[b[i] >> 4];
        id += hex[b[i] & 15];
    }
    engine::analytics::AnalyticsClient::instance().identify(id);
    return id;
}

std::vector<RecordField<tbl_user>> const& tbl_user::Fields()
{
    using U = tbl_user;
    static std::vector<RecordField<U>> const s_fields = [] {
        RecordField<U> taskP{"taskP", [](U const& u, RecordWriter& w) { w.value(std::string_view(u.taskP.get())); },
                             [](U& u, json const& j) {
                                 std::string v;
                                 if (!record_json::read(j, v))
                                     return false;
                                 // Goes through TaskPText's assignment, so reading this field sets
                                 // needsave; a value that does not read returns earlier and
                                 // changes nothing.
                                 u.taskP = std::move(v);
                                 return true;
                             }};
        return std::vector<RecordField<U>>{
            Field("cid", &U::cid),
            Field("uid", &U::uid),
            Field("pwd", &U::pwd),
            Field("money", &U::money),
            Field("gold", &U::gold),
            Field("jltimes", &U::jltimes),
            Field("fxtimes", &U::fxtimes),
            Field("ip", &U::ip),
            Field("tstimes", &U::tstimes),
            Field("dataP", &U::dataP),
            taskP,
            Field("regtime", &U::regtime),
            Field("qqdata", &U::qqdata),
            Field("logintimes", &U::logintimes),
            Field("logindays", &U::logindays),
            Field("logindate", &U::logindate),
            Field("recomclick", &U::recomclick),
            Field("recomover", &U::recomover),
            Field("recomdata", &U::recomdata),
            Field("firstjs", &U::firstjs),
            Field("backreward", &U::backreward),
            Field("channel", &U::channel),
            Field("againreward", &U::againreward),
            Field("magicnum", &U::magicnum),
            Field("ageindex", &U::ageindex),
            Field("achievedata", &U::achievedata),
            Field("achievemedal", &U::achievemedal),
            Field("achievesvg", &U::achievesvg),
            Field("welfaresvg", &U::welfaresvg),
            Field("signindata", &U::signindata),
            Field("ad_free", &U::ad_free),
        };
    }();
    return s_fields;
}

std::string tbl_user::ToString() const { return WriteRecord(*this); }
