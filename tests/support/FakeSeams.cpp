#include "tests/support/FakeSeams.h"

#include "app/ServerTimeAnchor.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "data/seams/AnalyticsSeam.h"
#include "data/seams/AndroidSeam.h"
#include "data/seams/ScreensSeam.h"
#include "data/seams/SoundSeam.h"
#include "data/seams/XMLRootSeam.h"
#include "engine/core/Time.h"

#include <fstream>
#include <sstream>

namespace cbn_test {

void FakeSeams::install()
{
    XMLRootSeam::config = [this] { return config.get(); };
    XMLRootSeam::hasLevel = [this](int id) { return catalogue.count(id) > 0; };
    XMLRootSeam::isTestMB = [this](int id) { return testPictures.count(id) > 0; };
    XMLRootSeam::catalogueWhole = [this] { return catalogueWhole; };
    XMLRootSeam::LoadCdnVer = [this] { ++loadCdnVer; };
    XMLRootSeam::errornum = [this]() -> int& { return errornum; };

    AnalyticsSeam::writeSingleAttrib = [this](std::string const& name, nlohmann::ordered_json const& v) {
        attribs.emplace_back(name, v);
    };
    AnalyticsSeam::writeNewUser = [this] { ++newUser; };
    AnalyticsSeam::isNewPlayer = [this](bool) { ++newPlayer; };
    AnalyticsSeam::onAnalyticTestGroup = [this](int64_t cid) { testGroups.push_back(cid); };
    AnalyticsSeam::analyticNetworkError = [this](int num, int type) { networkErrors.emplace_back(num, type); };

    AndroidSeam::day2Retention = [this] { ++day2Retention; };
    AndroidSeam::schedulePush = [this](std::string const& json) { pushes.push_back(json); };
    AndroidSeam::getChannelName = [this] { return channel; };
    AndroidSeam::getVerCode = [this] { return verCode; };
    AndroidSeam::getVerName = [this] { return verName; };

    ScreensSeam::startNetLoad = [this] { ++startNetLoad; };
    ScreensSeam::netLoadError = [this](int where, int id) { netLoadErrors.emplace_back(where, id); };
    ScreensSeam::resetLoading = [this](std::string const& text) { loadingTexts.push_back(text); };
    ScreensSeam::leavePicture = [this](std::string const& reason) { leftPictures.push_back(reason); };
    ScreensSeam::onHintOk = [this] { ++hintOk; };
}

void FakeSeams::uninstall()
{
    XMLRootSeam::Reset();
    AnalyticsSeam::Reset();
    AndroidSeam::Reset();
    ScreensSeam::Reset();
    SoundSeam::Reset();
}

nlohmann::ordered_json FakeSeams::attrib(std::string const& name) const
{
    for (auto it = attribs.rbegin(); it != attribs.rend(); ++it) {
        if (it->first == name)
            return it->second;
    }
    return nullptr;
}

int FakeSeams::attribCount(std::string const& name) const
{
    int n = 0;
    for (auto const& [k, v] : attribs)
        n += k == name;
    return n;
}

void RecordsFixture::SetUp()
{
    EngineFixture::SetUp();
    DB::inst.reset();
    UserData::inst.reset();
    seams.install();
    set_server_date(DateTime(2024, 5, 22, 10, 0, 0));
    DB::Create();
}

void RecordsFixture::TearDown()
{
    tbl_db::FlushWrites(); // nothing lands in the next test's folder
    DB::inst.reset();
    UserData::inst.reset();
    seams.uninstall();
    EngineFixture::TearDown();
}

void RecordsFixture::set_server_date(DateTime date)
{
    ServerTimeAnchor::serverTime = date;
    ServerTimeAnchor::startTime = engine::Time::time();
}

std::filesystem::path RecordsFixture::record_path(std::string const& type) const
{
    return data_dir / "gamedb" / ("db_" + type + ".dat");
}

std::string RecordsFixture::file_bytes(std::string const& type) const
{
    tbl_db::FlushWrites();
    std::ifstream in(record_path(type), std::ios::binary);
    if (!in)
        return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace cbn_test
