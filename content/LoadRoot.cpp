/*
 * Answers an image request from the cache at once or puts it in WWWLoadingList, which one
 * QueueStep coroutine drains until it is empty. LoadingDict maps a target to its newest waiting
 * request, so that Enqueue can give up the older one. Loaded images enter the cache through
 * DictAdd and reach their target through SetTarget, which also records who shows what and evicts
 * unused images.
 */
#include "content/LoadRoot.h"

#include "app/CFunc.h"
#include "app/globalData.h"
#include "content/SafePath.h"
#include "content/WWWRoot.h"
#include "content/XMLRoot.h"
#include "app/TextureTarget.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace {

// Keys are joined to a root with "/", so a leading "/" does not make them absolute.
bool safe_key(std::string const& key)
{
    // The key is judged without its leading slashes: "//a/b.png" is tested as "a/b.png".
    size_t start = key.find_first_not_of('/');
    return IsSafeContentPath(start == std::string::npos ? std::string_view() : std::string_view(key).substr(start));
}

bool target_alive(engine::Handle<engine::Component> const& t) { return t.is_valid(); }

} // namespace

int64_t LoadRoot::InstanceId(engine::Handle<engine::Component> const& target)
{
    if (!target.is_valid())
        return -1;
    // The slot fills the high half and the generation the low one: slot 3 with generation 5 gives
    // 3 * 2^32 + 5 = 12884901893.
    auto id = target.id();
    return int64_t(uint64_t(id.slot) << 32 | id.generation);
}

void LoadRoot::cdnLoad(std::string const& sourcepath, engine::Handle<engine::Component> target, bool,
                       std::function<void()> callBackFun, std::function<void()> failFun)
{
    if (!safe_key(sourcepath)) {
        engine::Log::error("LoadRoot: refusing the unsafe image path \"" + sourcepath + "\"");
        if (failFun)
            failFun();
        return;
    }
    int64_t gid = InstanceId(target);
    // While the target has a request waiting, even a cached image takes the queue: the older
    // request would otherwise finish later and replace it. Enqueue gives the older one up, and
    // QueueStep then finds the cached image.
    if (auto it = _dictWebRequest.find(sourcepath); it != _dictWebRequest.end() && !LoadingDict.count(gid)) {
        SetTarget(it->second, target);
        if (callBackFun)
            callBackFun();
        return;
    }
    auto info = std::make_shared<LoadInfo>();
    info->sourcepath = sourcepath;
    info->target = target;
    info->callBackFun = std::move(callBackFun);
    info->failFun = std::move(failFun);
    info->gid = gid;
    Enqueue(std::move(info));
}

void LoadRoot::ListOneLoad(std::string const& sourcepath, std::string const& expname,
                           engine::Handle<engine::Component> target, bool, std::function<void()> callBackFun)
{
    if (!safe_key(sourcepath)) {
        engine::Log::error("LoadRoot: refusing the unsafe image path \"" + sourcepath + "\"");
        return;
    }
    // For "a/12" and "png" the candidates are "a/12_save.png", "a/12_ok.png" and "a/12.png".
    std::string saveKey = sourcepath + "_save." + expname;
    int64_t gid = InstanceId(target);
    auto show_cached = [&](std::string const& key) {
        auto it = _dictWebRequest.find(key);
        if (it == _dictWebRequest.end() || LoadingDict.count(gid))
            return false;
        SetTarget(it->second, target);
        if (callBackFun)
            callBackFun();
        return true;
    };
    if (show_cached(saveKey))
        return;
    auto const* cell = dynamic_cast<TextureTarget const*>(target.get());
    bool finished = cell && cell->bfinish();
    std::string plainKey = sourcepath + "." + expname;
    std::string okKey = finished ? sourcepath + "_ok." + expname : "";
    // A progress file on the device that is not cached yet must win over a cached plain or
    // finished image, so the second cache lookup is skipped when it exists.
    bool lineSave = CFunc::FileExists(CFunc::GetLocalPath() + "/" + saveKey);
    if (!lineSave && show_cached(finished ? okKey : plainKey))
        return;
    auto info = std::make_shared<LoadInfo>();
    info->islinesave = lineSave;
    info->isok = finished;
    info->sourcepath_save = saveKey;
    info->sourcepath_ok = okKey;
    info->sourcepath = plainKey;
    info->target = target;
    info->callBackFun = std::move(callBackFun);
    info->gid = gid;
    Enqueue(std::move(info));
}

void LoadRoot::Enqueue(std::shared_ptr<LoadInfo> info)
{
    if (info->gid != -1 && !WWWLoadingList.empty()) {
        if (auto it = LoadingDict.find(info->gid); it != LoadingDict.end()) {
            // The entry stays in WWWLoadingList, as QueueStep may be waiting on it; the flag keeps
            // it from touching the target or running either callback.
            it->second->giveup = true;
            LoadingDict.erase(it);
        }
    }
    // Position 0 for an even list length, 1 for an odd one, so newer requests overtake older ones.
    // The entry in transfer may then no longer be the front, which is why Retire searches for it
    // by pointer.
    size_t at = WWWLoadingList.size() % 2;
    WWWLoadingList.insert(WWWLoadingList.begin() + long(at), info);
    if (info->gid != -1)
        LoadingDict[info->gid] = info;
    if (!loading) {
        loading = true;
        start_step(QueueStep());
    }
}

void LoadRoot::Retire(std::shared_ptr<LoadInfo> const& info)
{
    auto it = std::find(WWWLoadingList.begin(), WWWLoadingList.end(), info);
    if (it != WWWLoadingList.end())
        WWWLoadingList.erase(it);
    // The target may have a newer request under the same gid by now, and that registration must
    // stay.
    if (auto d = LoadingDict.find(info->gid); d != LoadingDict.end() && d->second == info)
        LoadingDict.erase(d);
}

engine::Step LoadRoot::QueueStep()
{
    std::string localRoot = CFunc::GetLocalPath();
    while (!WWWLoadingList.empty()) {
        auto entry = WWWLoadingList.front();
        std::string key = entry->key();
        if (auto it = _dictWebRequest.find(key); it != _dictWebRequest.end()) {
            // Retired before the callback, so that a callback asking for another image for this
            // target does not find the finished request still registered.
            Retire(entry);
            if (!entry->giveup) {
                SetTarget(it->second, entry->target);
                if (entry->callBackFun)
                    entry->callBackFun();
            }
            continue;
        }

        auto fetch = [](std::string url) {
            engine::HttpRequest http;
            http.url = std::move(url);
            http.connect_timeout = WWWRoot::ConnectTimeout;
            http.stall_timeout = WWWRoot::StallTimeout;
            return engine::HttpClient::instance().send(std::move(http));
        };
        auto decoded = [](std::shared_ptr<engine::HttpTask> const& task, std::string const& url) {
            auto request = std::make_shared<WWWRequest>();
            request->url = url;
            request->kind = WWWRequest::Kind::Texture;
            request->response = task->response();
            request->Decode();
            return request;
        };

        auto localTask = fetch(localRoot + "/" + key);
        co_await engine::until_done(localTask);
        auto local = decoded(localTask, localTask->request().url);
        if (!local->failed()) {
            Retire(entry);
            if (!entry->giveup) {
                DictAdd(key, local);
                SetTarget(_dictWebRequest.at(key), entry->target);
                if (entry->callBackFun)
                    entry->callBackFun();
            }
            continue;
        }

        // A progress image exists only on the device: the server is asked for the other one.
        key = entry->isok ? entry->sourcepath_ok : entry->sourcepath;
        auto remoteTask = fetch(globalData::resUrl() + "/" + key);
        co_await engine::until_done(remoteTask);
        auto remote = decoded(remoteTask, remoteTask->request().url);
        Retire(entry);
        if (entry->giveup)
            continue;
        if (remote->failed()) {
            engine::Log::warning("LoadRoot: no image " + key + ": " + remote->error());
            if (entry->failFun)
                entry->failFun();
            continue;
        }
        // The key was reassigned for the server, so when "a/12_save.png" could not be read, the
        // image is cached and saved as "a/12.png", or as "a/12_ok.png" for a finished cell.
        DictAdd(key, remote);
        SetTarget(_dictWebRequest.at(key), entry->target);
        SaveFile(*remote, key);
        if (entry->callBackFun)
            entry->callBackFun();
    }
    loading = false;
}

void LoadRoot::ShowTexture(engine::Component* target, std::shared_ptr<engine::Texture> const& texture)
{
    if (auto* cell = dynamic_cast<TextureTarget*>(target)) {
        cell->SetRawImage(texture);
    } else if (auto* raw = dynamic_cast<engine::ui::RawImage*>(target)) {
        raw->set_texture(texture);
    } else if (auto* image = dynamic_cast<engine::ui::Image*>(target)) {
        image->set_sprite(engine::ui::Sprite::from_texture(texture));
    }
}

void LoadRoot::SetTarget(WWWData& data, engine::Handle<engine::Component> const& target)
{
    if (!target.is_valid())
        return;
    ShowTexture(target.get(), data.wwwData ? data.wwwData->texture : nullptr);

    int64_t id = InstanceId(target);
    // A target counts for one image at a time: it leaves the list of its previous image, which can
    // then be evicted. Showing the same image again still leaves one reference.
    if (auto it = WWWDataReferentceDict.find(id); it != WWWDataReferentceDict.end()) {
        if (auto old = _dictWebRequest.find(it->second); old != _dictWebRequest.end()) {
            auto& refs = old->second.referenceList;
            refs.erase(std::remove(refs.begin(), refs.end(), target), refs.end());
        } else {
            engine::Log::error("dict找不到资源,很早前被释放了?");
        }
        it->second = data.key;
    } else {
        WWWDataReferentceDict.emplace(id, data.key);
    }
    // Added before the eviction below, so that the image just shown has a live reference and
    // survives it.
    data.referenceList.push_back(target);

    size_t i = 0;
    // Walks from the image added first and stops at 250: with 252 cached, the first two without a
    // live target go. If all are in use, the cache stays above the limit.
    while (_dictWebRequest.size() > size_t(memMax) && i < WWWDataList.size()) {
        auto& entry = _dictWebRequest.at(WWWDataList[i]);
        auto& refs = entry.referenceList;
        auto firstLive = std::find_if(refs.begin(), refs.end(), target_alive);
        // Cutting up to the first live handle is enough: the list ends up empty exactly when no
        // target is live.
        refs.erase(refs.begin(), firstLive);
        if (refs.empty())
            DictDelete(WWWDataList[i]); // takes the key out of the list: the walk stays here
        else
            ++i;
    }
}

void LoadRoot::DictAdd(std::string const& k, std::shared_ptr<WWWRequest> www)
{
    if (_dictWebRequest.count(k))
        return;
    // Map and list must gain and lose keys together, since the walk in SetTarget calls at() for
    // listed keys and would throw on a missing one.
    _dictWebRequest.emplace(k, WWWData{k, std::move(www), {}});
    WWWDataList.push_back(k);
}

void LoadRoot::DictDelete(std::string const& k)
{
    auto it = _dictWebRequest.find(k);
    if (it == _dictWebRequest.end())
        return;
    if (it->second.wwwData)
        it->second.wwwData->Dispose();
    for (auto const& t : it->second.referenceList) {
        if (!t.is_valid())
            continue;
        auto ref = WWWDataReferentceDict.find(InstanceId(t));
        // A record that names another image by now belongs to that image and is kept.
        if (ref != WWWDataReferentceDict.end() && ref->second == k)
            WWWDataReferentceDict.erase(ref);
    }
    _dictWebRequest.erase(it);
    WWWDataList.erase(std::remove(WWWDataList.begin(), WWWDataList.end(), k), WWWDataList.end());
}

void LoadRoot::DictDeleteSvg(int id)
{
    auto* root = XMLRoot::inst.get();
    levelXML const* level = root ? root->levelXMLDict.find(id) : nullptr;
    if (!level) {
        engine::Log::error("不存在的ID." + std::to_string(id));
        return;
    }
    // Only the cached progress image goes, not its file, so the next ListOneLoad reads the file on
    // the device again.
    DictDelete(level->fullpath + "_save.png");
}

void LoadRoot::SaveFile(WWWRequest const& www, std::string const& path)
{
    size_t start = path.find_first_not_of('/');
    if (start == std::string::npos || !safe_key(path))
        return;
    // Leading slashes are cut because joining an absolute path would replace the data folder:
    // "/img/3.png" is written to "img/3.png" below it.
    CFunc::StreamWriter((engine::Storage::data_dir() / path.substr(start)).string(), www.bytes());
}
