/*
 * Wraps short HTML fragments in one shared frame and writes the results as files under a given web
 * root. The fragments are constants that use the frame's style classes, so a class renamed in the
 * frame must be renamed in them too. The whole set is rendered in memory before the first file is
 * written, and writing stops at the first failure.
 */
#include "tools/samplecontent/SamplePages.h"

#include "engine/storage/Storage.h"

#include <string>
#include <string_view>

namespace tools::samplecontent {

namespace {

// Title and body go in unescaped, so both must already be valid HTML. The title appears twice, in
// the head and as the heading.
std::string page(std::string_view title, std::string_view body)
{
    std::string out = R"(<!DOCTYPE html>
<html lang="zh">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";
    out += title;
    out += R"(</title>
<style>
body { font-family: sans-serif; color: #323232; max-width: 720px; margin: 0 auto; padding: 24px; line-height: 1.6; }
h1 { font-size: 1.5em; }
textarea { width: 100%; min-height: 160px; font: inherit; }
button { background: #FF8A3D; color: #fff; border: 0; border-radius: 24px; padding: 12px 32px; font: inherit; }
.muted { color: #8C8CA0; }
</style>
</head>
<body>
<h1>)";
    out += title;
    out += "</h1>\n";
    out += body;
    out += "\n</body>\n</html>\n";
    return out;
}

constexpr std::string_view kPrivacy = R"(<p class="muted">示例内容：正式发布时由运营方提供完整文本。</p>
<p>我们只在您的设备上保存涂色进度、设置和成就。登录后，进度会同步到游戏服务器，以便在其他设备上继续。</p>
<p>我们不会出售您的个人信息。统计数据只用于改进应用，不包含您的作品内容。</p>
<p>您可以在设置中退出登录，退出后本机的记录会被删除。</p>)";

constexpr std::string_view kTerms = R"(<p class="muted">示例内容：正式发布时由运营方提供完整文本。</p>
<p>欢迎使用本应用。图片与漫画仅供个人涂色欣赏，请勿用于商业用途。</p>
<p>请文明使用昵称等公开信息；违反规定的内容可能会被删除。</p>)";

// The submit handler reveals the thanks line and returns false, which keeps the browser from
// submitting the form and loading a page where the line is hidden again.
constexpr std::string_view kFeedback = R"(<p>遇到问题或有好的建议？请告诉我们。</p>
<form onsubmit="document.getElementById('sent').hidden = false; return false;">
<textarea placeholder="请描述您遇到的问题或建议"></textarea>
<p><button type="submit">提交</button></p>
</form>
<p id="sent" class="muted" hidden>谢谢您的反馈！（示例页面不会发送内容）</p>)";

} // namespace

engine::Result<int> write_sample_pages(std::filesystem::path const& web_root)
{
    struct Page {
        char const* path;
        std::string text;
    };
    Page const pages[] = {
        {"hollyquest/game/feedback/index.html", page("意见反馈", kFeedback)},
        {"second/saviq/Privacy_policy.htm", page("隐私政策", kPrivacy)},
        {"second/saviq/Server_policy.htm", page("用户协议", kTerms)},
        {"second/saviq/Server_policy_oppo.htm", page("用户协议", kTerms)},
    };
    for (auto const& p : pages) {
        // An error ends the loop at once; pages written before it stay on disk.
        if (auto written = engine::write_file_atomic(web_root / p.path, std::string_view(p.text)); !written)
            return written.release_error();
    }
    return int(std::size(pages));
}

} // namespace tools::samplecontent
