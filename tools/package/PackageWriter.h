#pragma once
// The content package writer, the counterpart of Pelmar::JsonPackage: lays the named JSON
// entries out in the given order and wraps them in the LZMA "alone" container.

#include "engine/core/Result.h"
#include "engine/storage/Storage.h"

#include <string>
#include <vector>

namespace tools::package {

struct PackageEntry {
    std::string name;
    std::string text; // UTF-8
};

// The plain layout: version, count, the length pairs, then each name followed by its text.
engine::Bytes layout_package(int version, std::vector<PackageEntry> const& entries);

// The layout compressed as stored in pkg/<version>/pkg.data. Fails when a name repeats.
engine::Result<engine::Bytes> write_package(int version, std::vector<PackageEntry> const& entries);

} // namespace tools::package
