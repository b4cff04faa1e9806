#pragma once
// WWWRoot: the file downloader. Fetches whole files one at a time, from the queue's head, and
// keeps every request that finished without error for the rest of the run, so a file asked for
// twice is fetched once. The file's kind comes from its name: texts ("xml", "json", "svg"),
// textures ("png", "jpg") and resource bundles (anything else). A failed file is tried once
// more after every entry queued before its failure. Main thread only; one download from a
// server in flight. Local files (the app package, the data folder) are read from the moment they
// are queued, all together, and still handed back one by one in the queue's order, the next one
// in the same frame when its read has ended.

#include "content/WWWRequest.h"

#include "engine/core/Component.h"
#include "engine/net/HttpTask.h"

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

using DownloadFinishCallBack = std::function<void(std::shared_ptr<WWWRequest> const& request, std::any const& parm)>;

struct WWWDict {
    std::string url;
    DownloadFinishCallBack callback;
    std::any parm;
    int retrycount = 0;
    std::string skey; // non-empty bypasses the cache
    // The read of a local file ("file://"), started when the entry was queued.
    std::shared_ptr<engine::HttpTask> read;
};

class WWWRoot : public engine::Component {
public:
    static inline engine::Handle<WWWRoot> inst;

    // Every download's time-outs: a download that moves no byte for StallTimeout seconds fails
    // as a network error and the queue goes on; one that keeps moving, however slowly, is never
    // cut off. The texture loader and the picture loader use them too.
    static inline double ConnectTimeout = 10;
    static inline double StallTimeout = 30;

    std::unordered_map<std::string, std::shared_ptr<WWWRequest>> dictRes;
    std::deque<std::shared_ptr<WWWDict>> wwwList;
    bool loading = false;

    // A URL that begins with "http" or "file://" is used unchanged; otherwise it is a file of
    // the data folder (isLocal) or of the app package.
    void Load(std::string const& url, DownloadFinishCallBack callBackFun, std::any customParam, bool isLocal);
    void LoadAsset(std::string const& url, DownloadFinishCallBack callBackFun, std::any customParam,
                   std::string const& skey = "");
    // The cached request of a file of the app package; null when it is not cached.
    std::shared_ptr<WWWRequest> Get(std::string const& url) const;
    void UnLoad(std::string const& url, bool all);
    bool retryDownload(std::shared_ptr<WWWDict> const& info);
    // Caches a downloaded texture, shows it on the raw image in `param` (a
    // Handle<engine::ui::RawImage>) and keeps a copy of a content-root image in the data folder.
    void SetRawImage(std::shared_ptr<WWWRequest> const& www, std::string const& surl, std::string const& skey,
                     std::any const& param);

    static WWWRequest::Kind KindOf(std::string const& url);
    // "file://" and the app package folder, then "/" and the file.
    static std::string PackageUrl(std::string const& file);

protected:
    void awake() override { inst = this; }

private:
    std::shared_ptr<engine::HttpTask> Send(std::string const& url);
    engine::Step QueueStep();
    void StartQueue();
};
