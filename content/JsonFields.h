#pragma once
// Reading catalogue and package JSON by key name. A key that is absent (or null) leaves the
// field at its default; scalars take the loose conversions of CFunc, so "12" reads as 12.
// Containers of the wrong kind are the caller's failure to report.

#include "app/CFunc.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace jsonf {

using json = nlohmann::ordered_json;

inline json const* find(json const& obj, char const* key)
{
    if (!obj.is_object())
        return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

inline void read(json const& obj, char const* key, int& out)
{
    if (auto const* v = find(obj, key))
        out = CFunc::ObjToInt32(*v);
}

inline void read(json const& obj, char const* key, float& out)
{
    if (auto const* v = find(obj, key)) {
        if (v->is_number())
            out = v->get<float>();
        else
            out = float(std::atof(CFunc::ObjToStr(*v).c_str()));
    }
}

inline void read(json const& obj, char const* key, std::string& out)
{
    if (auto const* v = find(obj, key))
        out = CFunc::ObjToStr(*v);
}

inline void read(json const& obj, char const* key, bool& out)
{
    auto const* v = find(obj, key);
    if (!v)
        return;
    if (v->is_boolean())
        out = v->get<bool>();
    else if (v->is_number())
        out = v->get<double>() != 0;
    else if (v->is_string()) {
        std::string s = v->get<std::string>();
        out = s == "true" || s == "True" || s == "1";
    }
}

// A list of integers; elements that are not numbers read as 0. False when the value is there
// but is not an array.
inline bool read(json const& obj, char const* key, std::vector<int>& out)
{
    auto const* v = find(obj, key);
    if (!v)
        return true;
    if (!v->is_array())
        return false;
    out.clear();
    out.reserve(v->size());
    for (auto const& e : *v)
        out.push_back(CFunc::ObjToInt32(e));
    return true;
}

} // namespace jsonf
