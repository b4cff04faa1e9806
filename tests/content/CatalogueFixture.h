#pragma once
// A record store, a device-side user state and a catalogue holder (not started) with the
// configuration's package descriptors, on a settable server date; the catalogue's own seams
// record what they are told.

#include "content/XMLRoot.h"
#include "content/seams/BridgeSeam.h"
#include "content/seams/RewardsSeam.h"
#include "content/seams/StartupEventsSeam.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "tests/support/FakeSeams.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace cbn_test {

class CatalogueFixture : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        DB::inst->initDB();
        auto* object = engine::GameObject::create("xmlroot");
        root = object->add_component<XMLRoot>();
        XMLRoot::inst = root;
        root->config = std::make_unique<configJson>();
        root->pkgDict["art"] = Pelmar::PkgData{"art", "art", "3", ""};
        StartupEventsSeam::onRollBackListIsNull = [this] { ++rollBackEmpty; };
        StartupEventsSeam::onOldPicRollBack = [this](int id, std::string const&, std::string const&,
                                                     std::string const&) { rolledBack.push_back(id); };
        StartupEventsSeam::onAnalyticPicComplete = [this](nlohmann::ordered_json const& v) { completes.push_back(v); };
        BridgeSeam::firstOverMb = [this] { ++firstOver; };
    }
    void TearDown() override
    {
        StartupEventsSeam::Reset();
        BridgeSeam::Reset();
        RewardsSeam::Reset();
        XMLRoot::inst = nullptr;
        RecordsFixture::TearDown();
    }

    // {"data": [...]} from (cid, id text, showtime, rare) rows.
    struct Art {
        int cid;
        std::string id;
        std::string showtime;
        int rare = 0;
        int sz = 0;
    };
    static std::string art(std::vector<Art> const& rows)
    {
        auto data = nlohmann::ordered_json::array();
        for (auto const& r : rows)
            data.push_back({{"st", 1},
                            {"id", r.id},
                            {"cid", r.cid},
                            {"showtime", r.showtime},
                            {"sz", r.sz},
                            {"aspectRatio", "1:1"},
                            {"rare", r.rare}});
        return nlohmann::ordered_json{{"data", data}}.dump();
    }
    void add_history(int id, float progress) { DB::inst->hislist.hlist[id] = progress; }

    XMLRoot* root = nullptr;
    UserData& ud() { return *UserData::inst; }
    int rollBackEmpty = 0;
    std::vector<int> rolledBack;
    std::vector<nlohmann::ordered_json> completes;
    int firstOver = 0;
};

} // namespace cbn_test
