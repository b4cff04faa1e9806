// The content package: its inner layout (JsonPackage) and the LZMA container around it. A layout
// that reads must lay out again to the same bytes.

#include "app/LZMA4.h"
#include "content/JsonPackage.h"
#include "tools/package/PackageWriter.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void check_layout(std::span<uint8_t const> bytes)
{
    auto pkg = Pelmar::JsonPackage::GetJsonFromPkg(bytes);
    if (pkg.is_error())
        return;
    std::vector<tools::package::PackageEntry> entries;
    for (auto const& name : pkg->list)
        entries.push_back({name, pkg->data.at(name)});
    auto again = tools::package::layout_package(pkg->pkgver, entries);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
        std::abort();
}

} // namespace

// The first byte picks the form: even, the plain layout; odd, the compressed container.
extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    if (size == 0)
        return 0;
    std::span<uint8_t const> bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        check_layout(bytes);
    } else if (auto plain = LZMA4::Decompress(bytes); plain.is_ok()) {
        check_layout(*plain);
    }
    return 0;
}
