#pragma once
// Language: the fixed texts of the interface, looked up by numeric id in the language table
// "Lang/{0}.xml" of the app package, and the display names of the content's categories.
// A table text is a composite format pattern: "{0}", "{1,5}", "{1:00}" stand for the lookup's
// arguments, and doubled braces for single ones.

#include "app/DateTime.h"
#include "app/GlobalString.h"
#include "engine/core/Result.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

// One argument of a lookup, kept with its type so that numeric formats apply to numbers only.
class LangArg {
public:
    LangArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    LangArg(std::string const& text) : m_kind(Kind::Text), m_text(text) {}
    LangArg(char const* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    LangArg(bool value) : m_kind(Kind::Text), m_text(value ? "True" : "False") {}
    template<std::signed_integral T>
    LangArg(T value) : m_kind(Kind::Signed), m_signed(value)
    {}
    template<std::unsigned_integral T>
    requires(!std::same_as<T, bool>) LangArg(T value) : m_kind(Kind::Unsigned), m_unsigned(value) {}
    LangArg(float value) : m_kind(Kind::Single), m_double(value) {}
    LangArg(double value) : m_kind(Kind::Double), m_double(value) {}
    LangArg(DateTime const& value) : m_kind(Kind::Text), m_text(value.ToString()) {}
    LangArg(GlobalString const& value) : m_kind(Kind::Text), m_text(value.ToString()) {}

    // The text of the argument under a format: "" for the plain text form; for numbers the
    // standard formats D, F, N and X with an optional digit count, or a pattern of 0, # , and .
    std::string format(std::string_view fmt) const;

private:
    enum class Kind { Text, Signed, Unsigned, Single, Double };
    Kind m_kind;
    std::string m_text;
    int64_t m_signed = 0;
    uint64_t m_unsigned = 0;
    double m_double = 0;
};

class Language {
public:
    // The language table: text id → text, empty until the table is read.
    static std::unordered_map<int, std::string> langXML;
    // Category id → display name, filled by the catalogue reader.
    static std::map<int, GlobalString> categoryNames;

    // "Lang/{0}.xml" with the language code.
    static std::string LangPath(std::string_view lang);

    // Adds every child of "root" (attributes "id" and "name") to the table. A document that is
    // not well-formed adds nothing and fails; a child without an integer id is skipped and a
    // repeated id keeps its first text, each with a warning.
    static engine::Result<void> readLangXml(std::string_view txt);

    // The table's text formatted with the values (none: doubled braces made single); "" when
    // the table does not hold the id. A placeholder without a value stays as written.
    template<typename... Args>
    static std::string GetLang(int nMsgID, Args const&... values)
    {
        LangArg const args[] = {LangArg(values)..., LangArg("")};
        return GetLangArgs(nMsgID, std::span<LangArg const>(args, sizeof...(Args)));
    }
    static std::string GetLangArgs(int nMsgID, std::span<LangArg const> values);

    // Composite formatting of one pattern.
    static std::string Format(std::string_view pattern, std::span<LangArg const> values);

    // "" when `categoryNames` is empty or lacks the id; otherwise the name's `zh` when the app
    // language (globalData.lang) is "zh", its `en` otherwise.
    static std::string GetCategoryName(int id);
};
