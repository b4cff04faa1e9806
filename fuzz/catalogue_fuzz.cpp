// The picture catalogue: XMLRoot.ProcessPKG over every entry kind of the content package. The
// input is the package's entries as text, each opened by a line "==> name" (art, artlist,
// artjx, explore3, achieve2, welfare, shield, or any other name), so the fuzzer works on the
// JSON texts themselves; the binary layout has its own target (package).

#include "content/XMLRoot.h"
#include "content/configJson.h"
#include "fuzz/FuzzWorld.h"

#include "engine/core/GameObject.h"

#include <cstdint>
#include <string_view>

namespace {

Pelmar::PkgInfo entries_of(std::string_view text, int version)
{
    static constexpr std::string_view kOpen = "==> ";
    Pelmar::PkgInfo pkg;
    pkg.pkgver = version;
    size_t pos = text.starts_with(kOpen) ? 0 : text.find("\n==> ");
    while (pos != std::string_view::npos) {
        size_t name_at = pos + (text[pos] == '\n' ? 1 : 0) + kOpen.size();
        size_t line_end = text.find('\n', name_at);
        std::string name(text.substr(name_at, line_end == std::string_view::npos ? line_end : line_end - name_at));
        size_t body = line_end == std::string_view::npos ? text.size() : line_end + 1;
        size_t next = text.find("\n==> ", body);
        std::string entry(text.substr(body, next == std::string_view::npos ? next : next - body));
        if (pkg.data.emplace(name, std::move(entry)).second)
            pkg.list.push_back(name);
        pos = next;
    }
    pkg.size = int(pkg.list.size());
    return pkg;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    auto& engine = fuzz::world();
    fuzz::records();
    // A fresh catalogue holder for every input, so one input's catalogue never meets the next.
    auto* object = engine::GameObject::create("xmlroot");
    auto* root = object->add_component<XMLRoot>();
    XMLRoot::inst = root;
    root->config = std::make_unique<configJson>();
    root->pkgDict["art"] = Pelmar::PkgData{"art", "art", "3", ""};
    auto pkg = entries_of(std::string_view(reinterpret_cast<char const*>(data), size), root->Config().pkg.pkgver);
    (void)root->ProcessPKG(pkg);
    XMLRoot::inst = nullptr;
    engine::destroy(object);
    engine.run_frame(1.0f / 60.0f, {});
    fuzz::end_input();
    return 0;
}
