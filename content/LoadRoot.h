#pragma once
// LoadRoot: the texture loader of every list image (thumbnails, covers, banners, icons). A
// screen names an image by its path relative to the content root and gives the element that
// shows it (the target). A cached image is shown at once; otherwise the request is queued near
// the front, tried from the data folder first and then from the content server, and an image
// from the server is kept in the data folder under the same relative path. A target that asks
// for another image gives up its older request, and the cache is kept to 250 images plus those
// that live targets still show. Main thread only; one transfer in flight.

#include "content/WWWRequest.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct LoadInfo {
    bool islinesave = false;
    bool isok = false;
    std::string sourcepath_save;
    std::string sourcepath_ok;
    std::string sourcepath;
    engine::Handle<engine::Component> target;
    std::function<void()> callBackFun;
    // Called instead when the image cannot be had (refused path, not on the device nor the server).
    std::function<void()> failFun;
    int64_t gid = -1;
    bool giveup = false;

    std::string const& key() const { return islinesave ? sourcepath_save : isok ? sourcepath_ok : sourcepath; }
};

struct WWWData {
    std::string key;
    std::shared_ptr<WWWRequest> wwwData;
    std::vector<engine::Handle<engine::Component>> referenceList;
};

class LoadRoot : public engine::Component {
public:
    static inline engine::Handle<LoadRoot> inst;
    static constexpr int memMax = 250;

    std::vector<std::shared_ptr<LoadInfo>> WWWLoadingList;
    std::unordered_map<int64_t, std::shared_ptr<LoadInfo>> LoadingDict;
    std::unordered_map<std::string, WWWData> _dictWebRequest;
    std::vector<std::string> WWWDataList;
    std::unordered_map<int64_t, std::string> WWWDataReferentceDict;
    bool loading = false;

    void cdnLoad(std::string const& sourcepath, engine::Handle<engine::Component> target, bool saveToPersistentDataPath,
                 std::function<void()> callBackFun = {}, std::function<void()> failFun = {});
    // The thumbnail of a picture cell: its progress image, else its finished image when the
    // cell is finished, else the plain image. `sourcepath` is the picture's fullpath.
    void ListOneLoad(std::string const& sourcepath, std::string const& expname,
                     engine::Handle<engine::Component> target, bool saveToPersistentDataPath,
                     std::function<void()> callBackFun = {});
    void DictDeleteSvg(int id);
    void DictDelete(std::string const& k);
    void DictAdd(std::string const& k, std::shared_ptr<WWWRequest> www);
    bool DictHas(std::string const& k) const { return _dictWebRequest.count(k) > 0; }
    void SetTarget(WWWData& data, engine::Handle<engine::Component> const& target);
    static void SaveFile(WWWRequest const& www, std::string const& path);

    // The instance id the books use for a target; -1 without a live target.
    static int64_t InstanceId(engine::Handle<engine::Component> const& target);

protected:
    void awake() override { inst = this; }

private:
    void Enqueue(std::shared_ptr<LoadInfo> info);
    void Retire(std::shared_ptr<LoadInfo> const& info);
    void ShowTexture(engine::Component* target, std::shared_ptr<engine::Texture> const& texture);
    engine::Step QueueStep();
};
