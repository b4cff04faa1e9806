#pragma once
// HerfLinkText: a text whose authored content may carry links written as
// <a herf=target>link text</a>. It shows each link's text in blue and, on a tap inside a link's
// text, invokes onHrefClick with that link's target. The hit rectangles come from the laid-out
// glyphs, one per line a link covers, in the component's local coordinates.

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

struct HerfLinkInfo {
    int startIndex = 0; // first mesh vertex of the link text
    int endIndex = 0;   // its last vertex
    std::string name;   // the target
    std::vector<engine::Rect> boxes;
};

class HerfLinkText : public engine::ui::Text, public engine::ui::IPointerClickHandler {
public:
    using HrefClickEvent = engine::ui::UiEvent<std::string const&>;

    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
    std::vector<HerfLinkInfo> const& hrefInfos() const { return m_HrefInfos; }
    // The authored text.
    std::string const& GetHyperlinkInfo() const { return text(); }
    // The displayed text; rebuilds the link list from `outputText`.
    std::string GetOutputText(std::string const& outputText);
    std::string const& outputText() const { return m_OutputText; }

    void on_pointer_click(engine::ui::PointerEventData& e) override;

protected:
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    std::string const& displayed_text() const override;
    void on_populate_mesh(engine::ui::UiMesh& mesh, engine::Rect rect) override;

private:
    void OnHyperlinkTextInfo(std::string const& name);
    void ComputeBoxes(std::vector<engine::ui::UiVertex> const& vertices);

    // Rebuilt from the authored text whenever it changes.
    mutable std::string m_OutputText;
    mutable std::string m_source;
    mutable bool m_built = false;
    mutable std::vector<HerfLinkInfo> m_HrefInfos;
    HrefClickEvent m_OnHrefClick;
    engine::ui::ListenerId m_logListener = 0;
    engine::Handle<HerfLinkText> mHyperlinkText;
};
