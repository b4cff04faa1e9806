// CFunc: files under the data folder, preferences, the page slide and the feedback page.

#include "app/CFunc.h"
#include "app/CFuncUtf.h"
#include "app/globalData.h"
#include "app/seams/AndroidBridge.h"
#include "engine/core/Seam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Reads, writes and deletes files for CFunc, stores string preferences, slides UI pages and opens
// the feedback page. The file calls strip the filelink prefix first, so they take the paths
// GetLocalPath builds as well as plain ones. Both StreamWriter overloads meet in write_bytes,
// which checks the target before it writes; StreamReader turns what it reads into UTF-8 by the
// byte-order mark. File failures don't reach the caller as errors: writes log them, and reads
// return an empty string.
std::string const kWriteFailed = "文件写入失败:";

// Paths come from content and server data; a ".." segment could reach outside the data folder.
bool has_parent_segment(std::string_view path)
{
    size_t start = 0;
    // The <= lets the segment after the last '/' be tested too, even when it is empty; substr
    // accepts a start equal to the size.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        // Whole segments are compared, so "a/../b" matches while "a..b/c" does not.
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// The path a write goes to, or "" with the reason set.
std::string write_target(std::string_view path, std::string& why)
{
    std::string p = CFunc::ReplaceFileStart(path);
    for (char& c : p) {
        if (c == '\\')
            c = '/';
    }
    // An empty p has no '/', so the first test settles it before back() is called, which needs a
    // non-empty string.
    if (p.find('/') == std::string::npos || p.back() == '/')
        why = "the path names no file in a folder";
    else if (has_parent_segment(p))
        why = "the path leaves its folder";
    return why.empty() ? p : "";
}

void write_bytes(std::string_view path, std::span<uint8_t const> data)
{
    std::string why;
    std::string target = write_target(path, why);
    if (target.empty()) {
        engine::Log::error(kWriteFailed + CFunc::ReplaceFileStart(path) + " Error:" + why);
        return;
    }
    if (auto written = engine::write_file_atomic(target, data); written.is_error())
        engine::Log::error(kWriteFailed + target + " Error:" + written.error().message);
}

void append_utf16(std::string& out, std::u16string_view units)
{
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Each half of a pair carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The extra ++i skips the second half.
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A lone half becomes U+FFFD, and the unit after it is still read on its own.
            u = 0xFFFD;
        }
        cfunc_utf::append_utf8(out, u);
    }
}

// Text bytes to UTF-8 by their byte-order mark; bytes without one are taken as UTF-8 already.
std::string decode_text(engine::Bytes const& bytes)
{
    auto starts = [&](std::initializer_list<uint8_t> bom) {
        return bytes.size() >= bom.size() && std::equal(bom.begin(), bom.end(), bytes.begin());
    };
    auto units16 = [&](size_t from, bool big_endian) {
        std::u16string units;
        // from skips the two-byte mark, and an odd byte at the end is dropped because i + 1 must
        // exist.
        for (size_t i = from; i + 1 < bytes.size(); i += 2)
            units += big_endian ? char16_t(bytes[i] << 8 | bytes[i + 1]) : char16_t(bytes[i + 1] << 8 | bytes[i]);
        std::string out;
        append_utf16(out, units);
        return out;
    };
    auto units32 = [&](bool big_endian) {
        std::string out;
        for (size_t i = 4; i + 3 < bytes.size(); i += 4) {
            char32_t u = big_endian ? char32_t(bytes[i]) << 24 | char32_t(bytes[i + 1]) << 16
                                          | char32_t(bytes[i + 2]) << 8 | bytes[i + 3]
                                    : char32_t(bytes[i + 3]) << 24 | char32_t(bytes[i + 2]) << 16
                                          | char32_t(bytes[i + 1]) << 8 | bytes[i];
            // append_utf8 does no range check of its own, so surrogates and values above U+10FFFF
            // have to be replaced before the call.
            if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
                u = 0xFFFD;
            cfunc_utf::append_utf8(out, u);
        }
        return out;
    };
    if (starts({0xEF, 0xBB, 0xBF}))
        return std::string(bytes.begin() + 3, bytes.end());
    // This test must come before the one for FF FE: the UTF-32 little-endian mark begins with the
    // UTF-16 one, and such text would otherwise be read as 16-bit units.
    if (starts({0xFF, 0xFE, 0x00, 0x00}))
        return units32(false);
    if (starts({0x00, 0x00, 0xFE, 0xFF}))
        return units32(true);
    if (starts({0xFF, 0xFE}))
        return units16(2, false);
    if (starts({0xFE, 0xFF}))
        return units16(2, true);
    // Bytes without a mark are copied unchanged, with no check that they are valid UTF-8.
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::string CFunc::ReplaceFileStart(std::string_view path)
{
    if (path.starts_with(filelink))
        path.remove_prefix(std::string_view(filelink).size());
    return std::string(path);
}

std::string CFunc::GetFileDirectory(std::string_view path)
{
    std::string p(path);
    for (char& c : p) {
        if (c == '\\')
            c = '/';
    }
    // Runs after the backslashes are turned, so the prefix is compared in its '/' form. The result
    // has no trailing '/', and a path without any '/' gives "".
    p = ReplaceFileStart(p);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "" : p.substr(0, slash);
}

std::string CFunc::GetLocalPath() { return std::string(filelink) + engine::Storage::data_dir().string(); }

// True only for regular files: a folder gives false, and ec turns a file system error into false
// instead of an exception.
bool CFunc::FileExists(std::string_view path)
{
    std::error_code ec;
    return fs::is_regular_file(ReplaceFileStart(path), ec);
}

// Does nothing, and logs nothing, for a path with a ".." segment, a folder or a missing file.
void CFunc::FileDelete(std::string_view path)
{
    std::string p = ReplaceFileStart(path);
    if (has_parent_segment(p))
        return;
    std::error_code ec;
    if (fs::is_regular_file(p, ec))
        fs::remove(p, ec);
}

void CFunc::StreamWriter(std::string_view path, std::string_view data)
{
    write_bytes(path, std::span(reinterpret_cast<uint8_t const*>(data.data()), data.size()));
}

void CFunc::StreamWriter(std::string_view path, std::span<uint8_t const> data) { write_bytes(path, data); }

// A missing file, a failed read and an empty file all give "", so callers can't tell them apart.
std::string CFunc::StreamReader(std::string_view path)
{
    std::string p = ReplaceFileStart(path);
    if (!FileExists(p))
        return "";
    auto bytes = engine::read_file(p);
    if (bytes.is_error())
        return "";
    return decode_text(*bytes);
}

void CFunc::PPSetString(std::string const& key, std::string const& val)
{
    auto& prefs = engine::Preferences::instance();
    prefs.set_string(key, val);
    prefs.save();
}

std::string CFunc::PPGetString(std::string const& key) { return engine::Preferences::instance().get_string(key, ""); }

void CFunc::UIPageMove(engine::Handle<engine::ui::RectTransform> oldRect,
                       engine::Handle<engine::ui::RectTransform> newRect, bool isLeft, MoveOldCallBack oldCall,
                       MoveNewCallBack newCall)
{
    using namespace engine;
    // W is the reference width of the canvas the pages live on (1080, or 1600 on wide screens).
    auto reference_width = [](ui::RectTransform* rect) {
        auto* scaler = rect ? rect->game_object()->get_component_in_parent<ui::CanvasScaler>() : nullptr;
        return scaler ? scaler->reference_resolution().x : 1080.0f;
    };
    auto* o = oldRect.get();
    auto* n = newRect.get();
    // d is where the new page starts, and -d is where the old one ends. With isLeft and a width of
    // 1080 the new page comes in from 1080 while the old one leaves for -1080; otherwise the signs
    // swap. If the old page is gone, the new one supplies the width.
    float d = reference_width(o ? o : n) * (isLeft ? 1.0f : -1.0f);
    // A running slide stops where it is, so a page left and entered again is never hidden late. A
    // page that is not there has its callback run at once, so what waits on it still happens.
    if (o) {
        TweenManager::kill(o);
        // Both slides use the same time and linear easing, so pages that start one width apart
        // stay edge to edge.
        do_anchor_pos_x(*o, -d, 0.3f).set_ease(Ease::Linear).on_complete(std::move(oldCall));
    } else if (oldCall) {
        oldCall();
    }
    if (n) {
        // Puts the new page outside the view at once; without it the slide would start from
        // wherever the page was last left.
        n->set_anchored_x(d);
        TweenManager::kill(n);
        do_anchor_pos_x(*n, 0, 0.3f).set_ease(Ease::Linear).on_complete(std::move(newCall));
    } else if (newCall) {
        newCall();
    }
}

std::string CFunc::GetFeedBackUrl(std::string_view root, std::string_view webUrl, FeedBackUser const& user)
{
    return std::string(root) + "/hollyquest/game/feedback/index.html?" + "cid=" + std::to_string(user.cid)
           + "&uid=" + user.uid + "&base1=" + user.loginType + "&base2=" + user.verName + "&base3=" + user.openid
           + "&apiurl=" + WSQUrlEncode(webUrl);
}

std::string CFunc::FeedBackRoot()
{
    std::string root = globalData::defaultResUrl();
    // Trailing slashes go first, or a root ending in "/novatide/res/" would miss the suffix test
    // below.
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    constexpr std::string_view res_path = "/novatide/res";
    if (root.ends_with(res_path))
        return root.substr(0, root.size() - res_path.size());
    size_t scheme = root.find("://");
    // scheme + 3 steps over "://", so the search finds the first '/' after the host. Without a
    // scheme or a path the root is returned whole.
    size_t path = scheme == std::string::npos ? std::string::npos : root.find('/', scheme + 3);
    return path == std::string::npos ? root : root.substr(0, path);
}

// Without a bridge the call does nothing.
void CFunc::OpenFeedBackUrl(FeedBackUser const& user)
{
    if (auto* bridge = engine::seam<AndroidBridge>())
        bridge->StartWeb(GetFeedBackUrl(FeedBackRoot(), globalData::webUrl(), user), "feedback");
}
