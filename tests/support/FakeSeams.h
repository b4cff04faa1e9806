#pragma once
// Recording stand-ins for the subsystems above the player records (catalogue holder, analytics
// layer, Android bridge, screens, the open picture), installed through the records' seams for
// the life of the object, and a fixture that gives each test a fresh record store over its own
// data folder on a simulated clock with a settable server date.

#include "app/DateTime.h"
#include "data/ABData.h"
#include "data/seams/AndroidCalls.h"
#include "data/seams/CatalogueHolder.h"
#include "data/seams/LoginScreens.h"
#include "data/seams/OpenPicture.h"
#include "data/seams/RemoteConfig.h"
#include "data/seams/UserAnalytics.h"
#include "tests/support/EngineFixture.h"

#include "engine/core/Seam.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cbn_test {

// The values of the remote configuration that the records read, with the configuration's
// defaults.
struct FakeConfig {
    int NetStatus = 0;
    int svgshow = 60;
    int nVLOpen = 0;
    int nVLValue = 1;
    int boxMax = INT_MAX;
    int nABJXMBRate = 5;
    int nABInsertADMB = 5;
    int nABGameStart = 5;
    std::string baohuo = "1440,22,90|1240,22,10|1240,22,10|0,0,0";
    std::string new_liststart = "2020/5/22 00:00:00";
    int new_listtestnum = 10;
    int new_listdelay = 24;
    std::vector<std::pair<std::string, ABData>> ABTest;
};

struct FakeSeams {
    // Catalogue holder: the configuration the records read, and the pictures of the catalogue
    // (`hasLevel`, when set, answers instead of `catalogue`).
    std::unique_ptr<FakeConfig> config = std::make_unique<FakeConfig>();
    std::set<int> catalogue;
    std::function<bool(int)> hasLevel;
    std::set<int> testPictures;
    bool catalogueWhole = true;
    int loadCdnVer = 0;
    int errornum = 0;

    // Analytics layer.
    std::vector<std::pair<std::string, nlohmann::ordered_json>> attribs;
    int newUser = 0;
    int newPlayer = 0;
    std::vector<int64_t> testGroups;
    std::vector<std::pair<int, int>> networkErrors;

    // Android side.
    int day2Retention = 0;
    std::vector<std::string> pushes;
    std::string channel = "official";
    int verCode = 7;
    std::string verName = "1.0.7";

    // Screens and painting.
    int startNetLoad = 0;
    std::vector<std::pair<int, int>> netLoadErrors;
    std::vector<std::string> loadingTexts;
    std::vector<std::string> leftPictures;
    int hintOk = 0;

    // The last value written for a user property, or null.
    nlohmann::ordered_json attrib(std::string const& name) const;
    int attribCount(std::string const& name) const;

    // Answers every interface from the fields above.
    struct Answers : RemoteConfig, CatalogueHolder, UserAnalytics, AndroidCalls, LoginScreens, OpenPicture {
        explicit Answers(FakeSeams& fake) : f(fake) {}
        FakeSeams& f;

        int NetStatus() override;
        int svgshow() override;
        int nVLOpen() override;
        void SetnVLOpen(int value) override;
        int nVLValue() override;
        int boxMax() override;
        int nABJXMBRate() override;
        int nABInsertADMB() override;
        int nABGameStart() override;
        std::string baohuo() override;
        std::string new_liststart() override;
        int new_listtestnum() override;
        int new_listdelay() override;
        void AssignABTests() override;

        bool HasLevel(int id) override;
        bool isTestMB(int id) override;
        bool catalogueWhole() override;
        void LoadCdnVer() override;
        int errornum() override;
        void AddErrorNum() override;

        void WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value) override;
        void WriteNewUser() override;
        void isNewPlayer(bool isnew) override;
        void OnAnalyticTestGroup(int64_t cid) override;
        void AnalyticNetworkError(int num, int type) override;

        void Day2Retention() override;
        void SchedulePush(std::string const& json) override;
        std::string GetChannelName() override;
        int GetVerCode() override;
        std::string GetVerName() override;

        void StartNetLoad() override;
        void NetLoadError(int where, int id) override;
        void ResetLoading(std::string const& text) override;

        void OnBack(std::string const& reason) override;
        void OnHintOk() override;
    };

private:
    Answers m_answers{*this};
    engine::ScopedSeam<RemoteConfig> m_config{&m_answers};
    engine::ScopedSeam<CatalogueHolder> m_catalogue{&m_answers};
    engine::ScopedSeam<UserAnalytics> m_analytics{&m_answers};
    engine::ScopedSeam<AndroidCalls> m_android{&m_answers};
    engine::ScopedSeam<LoginScreens> m_screens{&m_answers};
    engine::ScopedSeam<OpenPicture> m_picture{&m_answers};
};

class RecordsFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The server date from now on (game time keeps adding to it).
    void set_server_date(DateTime date);
    // The raw bytes of a record file once every save has reached the disk; "" when it is
    // missing.
    std::string file_bytes(std::string const& type) const;
    std::filesystem::path record_path(std::string const& type) const;

    FakeSeams seams;
};

} // namespace cbn_test
