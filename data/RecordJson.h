#pragma once
// The JSON text form of stored records (the record files and the sync payloads): a compact
// writer whose floats take their shortest single-precision form with at least one decimal place
// ("33.33", "1.0"), dates the record format "yyyy-MM-dd HH:mm:ss", and field tables that map a
// record's members by name, in the record's key order, with the lenient readings of loosely
// typed values.
//
// Reading assigns each key that names a member: a Property through its setter (which marks the
// record changed), a plain member directly; lists, maps and nested records are filled in place.
// A value that does not fit its member fails the whole read.

#include "app/DateTime.h"
#include "data/Property.h"
#include "data/RecordField.h"
#include "engine/core/Json.h"
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// [SECTION] Writer --------------------------------------------------------------------------------

// The shortest text that reads back as the same float, with ".0" added to a whole number; a value
// that is not finite is written 0.0, which JSON can hold.
std::string FloatText(float value);

class RecordWriter {
public:
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    void key(std::string_view name);

    void value(int32_t v);
    void value(int64_t v);
    void value(float v);
    void value(bool v);
    void value(std::string_view v);
    void value(DateTime const& v); // "yyyy-MM-dd HH:mm:ss"
    void null();
    // A dynamic value (configuration objects), written compactly as it is.
    void raw(json const& v);
    // Text that already is compact JSON.
    void raw_text(std::string_view text);

    std::string const& text() const { return m_out; }
    std::string take() { return std::move(m_out); }
    void reserve(size_t n) { m_out.reserve(n); }

private:
    void separate();
    std::string m_out;
    std::vector<bool> m_first; // per open container: nothing written in it yet
    bool m_after_key = false;
};

void AppendJsonString(std::string& out, std::string_view text);

// [SECTION] Lenient reading of values ----------------------------------------------------------------

namespace record_json {

bool read(json const& j, int32_t& out);
bool read(json const& j, int64_t& out);
bool read(json const& j, float& out);
bool read(json const& j, bool& out);
bool read(json const& j, std::string& out);
bool read(json const& j, DateTime& out);
bool read(json const& j, json& out);
bool read_date_text(std::string_view text, DateTime& out);

template<typename E>
requires std::is_enum_v<E>
bool read(json const& j, E& out)
{
    int32_t v = 0;
    if (!read(j, v))
        return false;
    out = E(v);
    return true;
}

template<typename T>
bool read(json const& j, std::optional<T>& out);
template<typename T>
bool read(json const& j, std::vector<T>& out);
template<typename K, typename V>
bool read(json const& j, std::map<K, V>& out);

} // namespace record_json

// [SECTION] Field tables ----------------------------------------------------------------------------

template<typename R>
struct RecordField {
    std::string_view name;
    std::function<void(R const&, RecordWriter&)> write;
    std::function<bool(R&, json const&)> read;
};

// A type with a static field table: R::Fields() gives std::vector<RecordField<R>> const&.
template<typename R>
concept FieldRecord = requires
{
    R::Fields();
};

template<typename T>
void WriteValue(RecordWriter& w, T const& v);

namespace record_json {

template<typename T>
struct is_container : std::false_type {};
template<typename T>
struct is_container<std::vector<T>> : std::true_type {};
template<typename K, typename V>
struct is_container<std::map<K, V>> : std::true_type {};

template<typename T>
inline T const& value_of(T const& v)
{
    return v;
}
template<typename T>
inline T const& value_of(Property<T> const& p)
{
    return p.get();
}

template<FieldRecord R>
bool read_fields(R& record, json const& object)
{
    if (!object.is_object())
        return false;
    auto const& fields = R::Fields();
    for (auto it = object.begin(); it != object.end(); ++it) {
        for (auto const& f : fields) {
            if (f.name == it.key()) {
                if (!f.read(record, it.value()))
                    return false;
                break;
            }
        }
    }
    return true;
}

// Lists, maps and nested records are filled in place: elements are added, entries set.
template<typename T>
bool fill(json const& j, T& target)
{
    if (j.is_null())
        return true;
    if constexpr (FieldRecord<T>) {
        return read_fields(target, j);
    } else {
        T added{};
        if (!read(j, added))
            return false;
        if constexpr (requires { typename T::key_type; }) {
            for (auto& [k, v] : added)
                target[k] = std::move(v);
        } else {
            for (auto& e : added)
                target.push_back(std::move(e));
        }
        return true;
    }
}

template<typename T>
bool read(json const& j, std::optional<T>& out)
{
    if (j.is_null()) {
        out.reset();
        return true;
    }
    T v{};
    if (!read(j, v))
        return false;
    out = std::move(v);
    return true;
}

template<typename T>
bool read_element(json const& j, T& out)
{
    if constexpr (FieldRecord<T>)
        return read_fields(out, j);
    else
        return read(j, out);
}

template<typename T>
bool read(json const& j, std::vector<T>& out)
{
    if (!j.is_array())
        return false;
    out.clear();
    out.reserve(j.size());
    for (auto const& e : j) {
        T v{};
        if (!read_element(e, v))
            return false;
        out.push_back(std::move(v));
    }
    return true;
}

template<typename K>
bool read_key(std::string const& text, K& out)
{
    if constexpr (std::is_same_v<K, std::string>) {
        out = text;
        return true;
    } else if constexpr (std::is_same_v<K, DateTime>) {
        return read_date_text(text, out);
    } else {
        return read(json(text), out);
    }
}

template<typename K, typename V>
bool read(json const& j, std::map<K, V>& out)
{
    if (!j.is_object())
        return false;
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        K k{};
        if (!read_key(it.key(), k))
            return false;
        V v{};
        if (!read_element(it.value(), v))
            return false;
        out[k] = std::move(v);
    }
    return true;
}

} // namespace record_json

template<typename K>
std::string KeyText(K const& k)
{
    if constexpr (std::is_same_v<K, std::string>)
        return k;
    else if constexpr (std::is_same_v<K, DateTime>)
        return k.ToString("yyyy-MM-dd'T'HH:mm:ss");
    else
        return std::to_string(k);
}

template<FieldRecord R>
void WriteFields(RecordWriter& w, R const& record)
{
    w.begin_object();
    for (auto const& f : R::Fields()) {
        w.key(f.name);
        f.write(record, w);
    }
    w.end_object();
}

template<typename T>
void WriteValue(RecordWriter& w, T const& v)
{
    if constexpr (FieldRecord<T>) {
        WriteFields(w, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.value(v);
    } else if constexpr (std::is_enum_v<T>) {
        w.value(int32_t(v));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        w.value(float(v));
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        w.value(int32_t(v));
    } else if constexpr (std::is_integral_v<T>) {
        w.value(int64_t(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.value(std::string_view(v));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        w.value(v);
    } else if constexpr (std::is_same_v<T, json>) {
        w.raw(v);
    } else if constexpr (requires {
                             v.has_value();
                             *v;
                         }) {
        if (v)
            WriteValue(w, *v);
        else
            w.null();
    } else if constexpr (requires {
                             typename T::key_type;
                             typename T::mapped_type;
                         }) {
        w.begin_object();
        for (auto const& [k, e] : v) {
            w.key(KeyText(k));
            WriteValue(w, e);
        }
        w.end_object();
    } else {
        w.begin_array();
        for (auto const& e : v)
            WriteValue(w, e);
        w.end_array();
    }
}

// A member (a Property or a plain member) under its own name.
template<typename R, typename M>
RecordField<R> Field(std::string_view name, M R::*member)
{
    RecordField<R> f;
    f.name = name;
    f.write = [member](R const& r, RecordWriter& w) { WriteValue(w, record_json::value_of(r.*member)); };
    f.read = [member](R& r, json const& j) {
        if constexpr (requires { (r.*member).ref(); }) {
            using T = std::decay_t<decltype((r.*member).get())>;
            if constexpr (record_json::is_container<T>::value || FieldRecord<T>) {
                return record_json::fill(j, (r.*member).ref());
            } else {
                T v{};
                if (!record_json::read(j, v))
                    return false;
                r.*member = std::move(v);
                return true;
            }
        } else {
            using T = M;
            if constexpr (record_json::is_container<T>::value || FieldRecord<T>) {
                return record_json::fill(j, r.*member);
            } else {
                T v{};
                if (!record_json::read(j, v))
                    return false;
                r.*member = std::move(v);
                return true;
            }
        }
    };
    return f;
}

template<FieldRecord R>
std::string WriteRecord(R const& record)
{
    RecordWriter w;
    WriteFields(w, record);
    return w.take();
}

// Parses `text` and reads it into `record`; "<what>: ..." on a text that is not a JSON object or
// a value that does not fit.
template<FieldRecord R>
engine::Result<void> ReadRecord(R& record, std::string_view text, std::string_view what)
{
    auto doc = engine::parse_json(text);
    if (doc.is_error())
        return engine::make_error(std::string(what) + ": " + doc.error().message);
    if (!doc->is_object())
        return engine::make_error(std::string(what) + ": the text is not a JSON object");
    if (!record_json::read_fields(record, *doc))
        return engine::make_error(std::string(what) + ": a value does not fit its member");
    return {};
}
