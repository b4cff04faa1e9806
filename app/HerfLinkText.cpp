#include "app/HerfLinkText.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <string_view>

using namespace engine;
using namespace engine::ui;

namespace {

struct HrefMatch {
    size_t begin = 0, end = 0; // the whole "<a herf=...>...</a>"
    std::string_view target, link;
};

// Finds the links of the text in one forward scan: "<a herf=" then the target, unquoted, up to
// a '>' (no white space in it), then the link text, the shortest run, line breaks included, up
// to the next "</a>". The texts come from downloaded content, so no backtracking matcher.
std::vector<HrefMatch> find_links(std::string_view text)
{
    static constexpr std::string_view kOpen = "<a herf=";
    static constexpr std::string_view kClose = "</a>";
    auto ends_target = [](char c) { return c == '>' || c == ' ' || (c >= '\t' && c <= '\r'); };
    std::vector<HrefMatch> out;
    // The next end of a target and the next "</a>" are only searched again once passed, so the
    // scan stays linear however the marks are arranged.
    size_t pos = 0, stop = 0, close = 0;
    bool stop_known = false, close_known = false;
    while (true) {
        size_t start = text.find(kOpen, pos);
        if (start == std::string_view::npos)
            break;
        size_t target = start + kOpen.size();
        if (!stop_known || stop < target) {
            stop = target;
            while (stop < text.size() && !ends_target(text[stop]))
                ++stop;
            stop_known = true;
        }
        if (stop == text.size())
            break; // no later link can end its target either
        if (stop == target || text[stop] != '>') {
            pos = start + 1;
            continue;
        }
        if (!close_known || (close != std::string_view::npos && close <= stop)) {
            close = text.find(kClose, stop + 1);
            close_known = true;
        }
        if (close == std::string_view::npos)
            break;
        out.push_back({start, close + kClose.size(), text.substr(target, stop - target),
                       text.substr(stop + 1, close - stop - 1)});
        pos = close + kClose.size();
    }
    return out;
}

// Code points, which is how the layout counts characters (four vertices each).
int code_points(std::string const& s)
{
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

void HerfLinkText::awake() { mHyperlinkText = this; }

void HerfLinkText::on_enable()
{
    Text::on_enable();
    if (!m_logListener) {
        Handle<HerfLinkText> self(this);
        m_logListener = m_OnHrefClick.add_listener([self](std::string const& name) {
            if (auto* s = self.get())
                s->OnHyperlinkTextInfo(name);
        });
    }
}

void HerfLinkText::on_disable()
{
    if (m_logListener) {
        m_OnHrefClick.remove_listener(m_logListener);
        m_logListener = 0;
    }
    Text::on_disable();
}

void HerfLinkText::OnHyperlinkTextInfo(std::string const& name) { Log::info("超链接信息：" + name); }

std::string HerfLinkText::GetOutputText(std::string const& outputText)
{
    std::string out;
    m_HrefInfos.clear();
    size_t last = 0;
    for (auto const& m : find_links(outputText)) {
        out.append(outputText, last, m.begin - last);
        out += "<color=blue>";
        HerfLinkInfo info;
        int at = code_points(out);
        info.startIndex = at * 4;
        info.endIndex = (at + code_points(std::string(m.link))) * 4 - 1;
        info.name = std::string(m.target);
        m_HrefInfos.push_back(std::move(info));
        out += m.link;
        out += "</color>";
        last = m.end;
    }
    out.append(outputText, last, std::string::npos);
    return out;
}

std::string const& HerfLinkText::displayed_text() const
{
    if (!m_built || m_source != text()) {
        m_source = text();
        m_OutputText = const_cast<HerfLinkText*>(this)->GetOutputText(m_source);
        m_built = true;
    }
    return m_OutputText;
}

void HerfLinkText::on_populate_mesh(UiMesh& mesh, Rect rect)
{
    Text::on_populate_mesh(mesh, rect);
    ComputeBoxes(mesh.vertices);
}

void HerfLinkText::ComputeBoxes(std::vector<UiVertex> const& vertices)
{
    int count = int(vertices.size());
    for (auto& info : m_HrefInfos) {
        info.boxes.clear();
        if (info.startIndex >= count)
            continue;
        Vec2 p = vertices[size_t(info.startIndex)].position;
        Vec2 lo = p, hi = p;
        for (int i = info.startIndex; i < info.endIndex && i < count; ++i) {
            Vec2 v = vertices[size_t(i)].position;
            if (v.x < lo.x) {
                // Further left than the box: the link went on on the next line.
                info.boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
                lo = hi = v;
            } else {
                lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
                hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
            }
        }
        info.boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
}

void HerfLinkText::on_pointer_click(PointerEventData& e)
{
    auto* rt = rect_transform();
    Vec2 local;
    if (!rt || !rt->screen_point_to_local(e.position, local))
        return;
    mesh(); // the rectangles follow the current layout
    for (auto const& info : m_HrefInfos) {
        for (Rect const& r : info.boxes) {
            if (local.x >= r.x && local.x <= r.x_max() && local.y >= r.y && local.y <= r.y_max()) {
                std::string name = info.name;
                m_OnHrefClick.invoke(name);
                return;
            }
        }
    }
}
