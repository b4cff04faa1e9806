#pragma once
// A record store, a device-side user state and a catalogue holder (not started) with the
// configuration's package descriptors, on a settable server date; the catalogue's own seams
// record what they are told (the rewards layer is absent).

#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "tests/support/FakeContentSeams.h"
#include "tests/support/FakeSeams.h"

#include "engine/core/Seam.h"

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
    }
    void TearDown() override
    {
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

    // What the catalogue told the layers above it.
    FakeStartupEvents startupEvents;
    FakeStartupScreens startupScreens;
    FakeStoreBridge storeBridge;
    FakeCatalogueRewards catalogueRewards;
    int& rollBackEmpty = startupEvents.rollBackEmpty;
    std::vector<int>& rolledBack = startupEvents.rolledBack;
    std::vector<nlohmann::ordered_json>& completes = startupEvents.completes;
    int& firstOver = storeBridge.firstOver;

private:
    engine::ScopedSeam<StartupEvents> m_startupEvents{&startupEvents};
    engine::ScopedSeam<StartupScreens> m_startupScreens{&startupScreens};
    engine::ScopedSeam<StoreBridge> m_storeBridge{&storeBridge};
    engine::ScopedSeam<CatalogueRewards> m_catalogueRewards{&catalogueRewards};
};

} // namespace cbn_test
