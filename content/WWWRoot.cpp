/*
 * Runs a single queue of downloads through one coroutine and remembers the successful results by
 * full URL. Load turns a name into a URL, and LoadAsset either answers from the cache or queues an
 * entry and makes sure the coroutine is running. QueueStep takes the head entry, waits for its
 * response, decodes it and passes it to the callback or to SetRawImage. The flag `loading` keeps a
 * second coroutine from starting on the same queue, and dictRes and wwwList are shared by all
 * these steps without locks.
 */
#include "content/WWWRoot.h"

#include "app/CFunc.h"
#include "app/globalData.h"
#include "content/SafePath.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RawImage.h"

#include <algorithm>
#include <cctype>

namespace {

bool starts_with(std::string const& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }

// Makes the caller's parameter printable for the log. The pointer form of any_cast gives null on
// another type instead of throwing, so any parameter can be passed.
std::string text_of(std::any const& a)
{
    if (auto const* s = std::any_cast<std::string>(&a))
        return *s;
    if (auto const* c = std::any_cast<char const*>(&a))
        return *c ? *c : "";
    return a.has_value() ? "object" : "null";
}

} // namespace

WWWRequest::Kind WWWRoot::KindOf(std::string const& url)
{
    std::string name = url.substr(url.rfind('/') == std::string::npos ? 0 : url.rfind('/') + 1);
    size_t first = name.find('.');
    if (first == std::string::npos)
        return WWWRequest::Kind::Bundle;
    size_t second = name.find('.', first + 1);
    // The extension is the piece between the first and the second dot, with its query cut off
    // below: "game.xml?t=1.2" gives "xml?t=1" and then "xml". A name such as "a.v2.png" gives "v2"
    // and so counts as a bundle.
    std::string ext = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    for (auto& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (auto q = ext.find('?'); q != std::string::npos)
        ext.resize(q);
    if (ext == "xml" || ext == "json" || ext == "svg")
        return WWWRequest::Kind::Text;
    if (ext == "png" || ext == "jpg")
        return WWWRequest::Kind::Texture;
    return WWWRequest::Kind::Bundle;
}

std::string WWWRoot::PackageUrl(std::string const& file)
{
    return std::string(CFunc::filelink) + engine::Storage::package_dir().string() + "/" + file;
}

void WWWRoot::Load(std::string const& url, DownloadFinishCallBack callBackFun, std::any customParam, bool isLocal)
{
    std::string full;
    if (starts_with(url, "http") || starts_with(url, "file://"))
        full = url;
    else if (isLocal)
        full = CFunc::GetLocalPath() + "/" + url;
    else
        full = PackageUrl(url);
    LoadAsset(full, std::move(callBackFun), std::move(customParam), "");
}

void WWWRoot::LoadAsset(std::string const& url, DownloadFinishCallBack callBackFun, std::any customParam,
                        std::string const& skey)
{
    // The check is on the file's name: folders such as "/./" or a hidden data folder are fine.
    std::string_view name(url);
    if (auto slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // Such a name is reported but not refused; the request goes on as usual.
    if (name.starts_with("0.") || name.starts_with("."))
        engine::Log::error("请不要加载名字是0或者空字符的资源,函数是:" + text_of(customParam)
                           + "->callback,url:" + url);
    // On a cache hit the callback runs before LoadAsset returns, so a caller must have its own
    // state ready before it asks.
    if (callBackFun) {
        if (auto it = dictRes.find(url); it != dictRes.end()) {
            auto cached = it->second;
            callBackFun(cached, customParam);
            return;
        }
    }
    auto entry = std::make_shared<WWWDict>();
    entry->url = url;
    entry->callback = std::move(callBackFun);
    entry->parm = std::move(customParam);
    entry->skey = skey;
    // A local read shares no network with anyone, so it starts at once; one read per file, the
    // later entries of the same file find it in the cache.
    if (skey.empty() && starts_with(url, "file://")) {
        // An entry whose read has been taken over by QueueStep no longer has `read` set, so this
        // finds only reads that still wait in the queue.
        bool reading = std::any_of(wwwList.begin(), wwwList.end(),
                                   [&](auto const& queued) { return queued->read && queued->url == url; });
        if (!reading)
            entry->read = Send(url);
    }
    wwwList.push_back(std::move(entry));
    StartQueue();
}

std::shared_ptr<engine::HttpTask> WWWRoot::Send(std::string const& url)
{
    engine::HttpRequest http;
    http.url = url;
    http.connect_timeout = ConnectTimeout;
    http.stall_timeout = StallTimeout;
    return engine::HttpClient::instance().send(std::move(http));
}

void WWWRoot::StartQueue()
{
    // Callbacks may queue more files while the coroutine runs. The flag is still set then, and the
    // running loop picks the new entries up itself.
    if (loading)
        return;
    loading = true;
    start_step(QueueStep());
}

// Builds the same key that Load uses for a package file, so the short name is enough here. UnLoad,
// by contrast, looks up the full URL as it is given.
std::shared_ptr<WWWRequest> WWWRoot::Get(std::string const& url) const
{
    auto it = dictRes.find(PackageUrl(url));
    return it == dictRes.end() ? nullptr : it->second;
}

void WWWRoot::UnLoad(std::string const& url, bool all)
{
    auto it = dictRes.find(url);
    if (it != dictRes.end() && it->second->assetBundle)
        it->second->assetBundle->Unload(all);
}

// Counts the failure first: the first one makes retrycount 1 and moves the entry to the back, the
// second makes it 2 and gives false, which leaves the entry where it is for the caller to remove.
bool WWWRoot::retryDownload(std::shared_ptr<WWWDict> const& info)
{
    info->retrycount += 1;
    auto it = std::find(wwwList.begin(), wwwList.end(), info);
    if (it == wwwList.end() || info->retrycount > 1)
        return false;
    wwwList.erase(it);
    wwwList.push_back(info);
    return true;
}

engine::Step WWWRoot::QueueStep()
{
    co_await engine::NextFrame{};
    while (!wwwList.empty()) {
        auto entry = wwwList.front();
        auto kind = KindOf(entry->url);
        // The cache is looked at again here because an earlier entry for the same URL may have
        // finished since this one was queued.
        auto cached = entry->skey.empty() ? dictRes.find(entry->url) : dictRes.end();
        if (cached != dictRes.end()) {
            auto request = cached->second;
            wwwList.pop_front();
            if (entry->callback)
                entry->callback(request, entry->parm);
            else if (kind == WWWRequest::Kind::Texture)
                SetRawImage(request, entry->url, entry->skey, entry->parm);
        } else {
            // Moving the task out leaves `read` null, so a retry of this entry sends a new request
            // instead of looking at the failed one again.
            auto task = std::move(entry->read);
            if (!task)
                task = Send(entry->url);
            co_await engine::until_done(task);

            auto request = std::make_shared<WWWRequest>();
            request->url = entry->url;
            request->kind = kind;
            request->response = task->response();
            request->Decode();
            // Looks the entry up rather than popping the front, since the queue can change during
            // the wait. It runs before the callback, so code called from there no longer sees this
            // entry queued.
            auto drop_head = [this, &entry] {
                auto it = std::find(wwwList.begin(), wwwList.end(), entry);
                if (it != wwwList.end())
                    wwwList.erase(it);
            };
            if (kind != WWWRequest::Kind::Texture) {
                if (!request->failed()) {
                    dictRes.emplace(entry->url, request);
                    drop_head();
                    if (entry->callback)
                        entry->callback(request, entry->parm);
                } else if (!retryDownload(entry)) {
                    engine::Log::warning("WWWRoot: " + entry->url + " failed: " + request->error());
                    drop_head();
                    if (entry->callback)
                        entry->callback(request, entry->parm);
                }
            } else {
                if (!request->failed()) {
                    drop_head();
                    SetRawImage(request, entry->url, entry->skey, entry->parm);
                } else if (!retryDownload(entry)) {
                    drop_head();
                }
            }
        }
        // The next local file that is read already is handed back in this frame.
        if (!wwwList.empty() && wwwList.front()->read && engine::UntilDone::ended(wwwList.front()->read.get()))
            continue;
        co_await engine::NextFrame{};
    }
    // Cleared after the last entry, so the next LoadAsset starts a new coroutine.
    loading = false;
}

void WWWRoot::SetRawImage(std::shared_ptr<WWWRequest> const& www, std::string const& surl, std::string const& skey,
                          std::any const& param)
{
    std::string localName;
    std::string root = globalData::resUrl();
    if (skey.empty() && !surl.empty()) {
        dictRes.emplace(surl, www);
        if (!root.empty() && starts_with(surl, root))
            localName = CFunc::GetLocalPath() + surl.substr(root.size());
    }
    // A parameter of another type ends the work here: the texture is cached by then, but no image
    // is set and no copy is written.
    auto const* raw = std::any_cast<engine::Handle<engine::ui::RawImage>>(&param);
    if (!raw)
        return;
    // The handle may outlive its image. When the image is gone, the copy for the data folder is
    // still made.
    if (auto* image = raw->get()) {
        image->set_texture(www->texture);
        image->set_enabled(true);
    }
    if (localName.empty() || root.empty() || www->url.find(root) == std::string::npos || www->bytes().empty())
        return;
    // For a URL made of the root and "/dir/a.png?t=5" this leaves "/dir/a.png?t=5"; the slash and
    // the query then go, and "dir/a.png" is checked and used as the file's path.
    std::string relative = surl.substr(root.size());
    while (!relative.empty() && relative.front() == '/')
        relative.erase(relative.begin());
    if (auto q = relative.find('?'); q != std::string::npos)
        relative.resize(q);
    if (!IsSafeContentPath(relative)) {
        engine::Log::error("WWWRoot: refusing to keep " + surl + " under an unsafe path");
        return;
    }
    std::string target = CFunc::GetLocalPath() + "/" + relative;
    // A file already there is left as it is, so a newer image under the same path does not replace
    // it.
    if (!CFunc::FileExists(target))
        CFunc::StreamWriter(target, www->bytes());
}
