#pragma once
// A resource bundle as the file downloader opens it: the common sounds (engine::SoundBundle,
// "CBNSDS01"), sprite atlases (AtlasBundle, "CBNSA001") or an interface bundle ("ui/uimain.ui",
// "ui/uishare.ui"). An interface bundle is a small text of our own that names the interface
// objects the app builds in code:
//   CBNUI001
//   {"assets": ["UIMain"]}
// The bundle's first asset is the object to build. Opening checks the whole file, so a damaged
// bundle is a failed download, never a half-open one.

#include "engine/core/Result.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
namespace ui {
class SpriteAtlas;
}
} // namespace engine

class ResourceBundle {
public:
    enum class Kind { Sounds, Atlases, Interface };
    static constexpr std::string_view kInterfaceMagic = "CBNUI001";
    // The most pixels the atlases of one bundle may decode to together (64 MB as RGBA).
    static constexpr uint64_t kMaxBundlePixels = uint64_t(4096) * 4096;

    // `maxPixels` bounds the atlases' images together.
    static engine::Result<std::shared_ptr<ResourceBundle>> Open(std::span<uint8_t const> bytes,
                                                                uint64_t maxPixels = kMaxBundlePixels);

    Kind kind() const { return m_kind; }
    // Asset names in bundle order: sound paths ("sounds/click.wav"), atlas names, interface names.
    std::vector<std::string> const& GetAllAssetNames() const { return m_names; }
    bool Contains(std::string const& name) const;

    // Null when the bundle holds no such asset (or was unloaded).
    std::shared_ptr<engine::AudioClip> LoadClip(std::string const& name) const;
    std::shared_ptr<engine::ui::SpriteAtlas> LoadAtlas(std::string const& name) const;

    // Releases the bundle's data; with `all`, also the objects already loaded from it.
    void Unload(bool all);
    bool unloaded() const { return m_unloaded; }

private:
    Kind m_kind = Kind::Interface;
    std::vector<std::string> m_names;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> m_clips;
    std::map<std::string, std::shared_ptr<engine::ui::SpriteAtlas>> m_atlases;
    bool m_unloaded = false;
};
