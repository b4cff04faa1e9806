#pragma once
// The content package "pkg.data": one LZMA "alone" container around the package version, the
// entry count N, N (name length, text length) pairs and then N records of name bytes followed by
// text bytes. All integers are 32-bit signed little-endian; names and texts are UTF-8 without a
// terminator. The order of the file is the order in which the entries are read.

#include "engine/core/Result.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Pelmar {

// A decoded package.
struct PkgInfo {
    int pkgver = 0;
    int size = 0;                            // the entry count
    std::vector<std::string> list;           // entry names in file order
    std::map<std::string, std::string> data; // entry name → its JSON text
};

class JsonPackage {
public:
    // Spare bytes reserved after each entry text, so a streaming parser that reads a little past
    // the end can take the text as it is.
    static constexpr size_t kTextPadding = 64;

    // Decodes the plain (already decompressed) layout. Every count and length is checked
    // against the input: a negative or overrunning value, bytes left over after the last
    // record, or a repeated entry name fail with a "JsonPackage:" error.
    static engine::Result<PkgInfo> GetJsonFromPkg(std::span<uint8_t const> bytes);
};

} // namespace Pelmar
