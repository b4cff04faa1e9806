#pragma once
// The content package's entry descriptors as the remote configuration names them ("pkg"):
// the package version to load and, per entry, its name, resource folder and version.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Pelmar {

// One entry descriptor.
struct PkgData {
    std::string n;    // entry name, as in the package
    std::string dir;  // folder prefix of the entry's resources on the content server
    std::string v;    // the entry's version
    std::string file; // source file on the packaging side; not read by the app

    bool operator==(PkgData const&) const = default;
};

// The configuration's "pkg" object.
struct PkgDataList {
    int pkgver = 0;
    std::vector<PkgData> pkgdatas;

    bool operator==(PkgDataList const&) const = default;
};

// Keys map by name; absent keys keep the defaults, scalars convert loosely, and a "pkgdatas"
// that is not an array (or an element that is not an object) is skipped.
void from_json(nlohmann::ordered_json const& json, PkgData& value);
void to_json(nlohmann::ordered_json& json, PkgData const& value);
void from_json(nlohmann::ordered_json const& json, PkgDataList& value);
void to_json(nlohmann::ordered_json& json, PkgDataList const& value);

} // namespace Pelmar
