#include "app/HerfLinkText.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <regex>

using namespace engine;
using namespace engine::ui;

namespace {

// The target is unquoted and runs to the first '>' or white space; the link text is the
// shortest run, line breaks included, up to the next "</a>".
std::regex const& href_regex()
{
    static std::regex const s_HrefRegex(R"(<a herf=([^>\n\s]+)>([\s\S]*?)(</a>))");
    return s_HrefRegex;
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
    auto begin = std::sregex_iterator(outputText.begin(), outputText.end(), href_regex());
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        std::smatch const& m = *it;
        out.append(outputText, last, size_t(m.position(0)) - last);
        out += "<color=blue>";
        std::string link = m.str(2);
        HerfLinkInfo info;
        int at = code_points(out);
        info.startIndex = at * 4;
        info.endIndex = (at + code_points(link)) * 4 - 1;
        info.name = m.str(1);
        m_HrefInfos.push_back(std::move(info));
        out += link;
        out += "</color>";
        last = size_t(m.position(0) + m.length(0));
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
