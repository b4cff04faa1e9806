/*
 * Converts the "pkg" part of the configuration between JSON and structs, with the list reader
 * handing each object element to the entry reader.
 */
#include "content/PkgData.h"

#include "content/JsonFields.h"

namespace Pelmar {

void from_json(nlohmann::ordered_json const& json, PkgData& value)
{
    // Starting from a fresh value matters when the target is reused: a key absent from the JSON
    // would otherwise leave the previous descriptor's text in place.
    value = PkgData{};
    jsonf::read(json, "n", value.n);
    jsonf::read(json, "dir", value.dir);
    jsonf::read(json, "v", value.v);
    jsonf::read(json, "file", value.file);
}

void to_json(nlohmann::ordered_json& json, PkgData const& value)
{
    json = nlohmann::ordered_json{{"n", value.n}, {"dir", value.dir}, {"v", value.v}, {"file", value.file}};
}

void from_json(nlohmann::ordered_json const& json, PkgDataList& value)
{
    value = PkgDataList{};
    jsonf::read(json, "pkgver", value.pkgver);
    if (auto const* list = jsonf::find(json, "pkgdatas"); list && list->is_array()) {
        for (auto const& e : *list) {
            if (e.is_object())
                value.pkgdatas.push_back(e.get<PkgData>());
        }
    }
}

void to_json(nlohmann::ordered_json& json, PkgDataList const& value)
{
    json = nlohmann::ordered_json::object();
    json["pkgver"] = value.pkgver;
    json["pkgdatas"] = value.pkgdatas;
}

} // namespace Pelmar
