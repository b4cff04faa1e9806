/*
 * Supplies scripted answers to the seams and a fixture for tests on saved records. The methods of
 * Answers hold no data of their own: they read settings and counters from the FakeSeams object f,
 * or note there what the code reported. RecordsFixture instead works with the real DB and UserData
 * singletons, which it drops around each test, and with files below data_dir.
 */
#include "tests/support/FakeSeams.h"

#include "app/ServerTimeAnchor.h"
#include "data/ABData.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "engine/core/Time.h"

#include <fstream>
#include <sstream>

namespace cbn_test {

using A = FakeSeams::Answers;

int A::NetStatus() { return f.config->NetStatus; }
int A::svgshow() { return f.config->svgshow; }
int A::nVLOpen() { return f.config->nVLOpen; }
// The write goes to the shared config, so the next nVLOpen() returns the new value.
void A::SetnVLOpen(int value) { f.config->nVLOpen = value; }
int A::nVLValue() { return f.config->nVLValue; }
int A::boxMax() { return f.config->boxMax; }
int A::nABJXMBRate() { return f.config->nABJXMBRate; }
int A::nABInsertADMB() { return f.config->nABInsertADMB; }
int A::nABGameStart() { return f.config->nABGameStart; }
std::string A::baohuo() { return f.config->baohuo; }
std::string A::new_liststart() { return f.config->new_liststart; }
int A::new_listtestnum() { return f.config->new_listtestnum; }
int A::new_listdelay() { return f.config->new_listdelay; }
void A::AssignABTests() { ABData::AssignAll(f.config->ABTest); }

// A hasLevel function set by the test replaces the catalogue lookup entirely; the two aren't
// combined.
bool A::HasLevel(int id) { return f.hasLevel ? f.hasLevel(id) : f.catalogue.count(id) > 0; }
bool A::isTestMB(int id) { return f.testPictures.count(id) > 0; }
bool A::catalogueWhole() { return f.catalogueWhole; }
void A::LoadCdnVer() { ++f.loadCdnVer; }
int A::errornum() { return f.errornum; }
// Raises the same field that errornum() reads, so a starting value set by the test is counted on
// from.
void A::AddErrorNum() { ++f.errornum; }

void A::WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value)
{
    f.attribs.emplace_back(name, value);
}
void A::WriteNewUser() { ++f.newUser; }
void A::isNewPlayer(bool) { ++f.newPlayer; }
void A::OnAnalyticTestGroup(int64_t cid) { f.testGroups.push_back(cid); }
void A::AnalyticNetworkError(int num, int type) { f.networkErrors.emplace_back(num, type); }

void A::Day2Retention() { ++f.day2Retention; }
void A::SchedulePush(std::string const& json) { f.pushes.push_back(json); }
std::string A::GetChannelName() { return f.channel; }
int A::GetVerCode() { return f.verCode; }
std::string A::GetVerName() { return f.verName; }

void A::StartNetLoad() { ++f.startNetLoad; }
void A::NetLoadError(int where, int id) { f.netLoadErrors.emplace_back(where, id); }
void A::ResetLoading(std::string const& text) { f.loadingTexts.push_back(text); }

void A::OnBack(std::string const& reason) { f.leftPictures.push_back(reason); }
void A::OnHintOk() { ++f.hintOk; }

nlohmann::ordered_json FakeSeams::attrib(std::string const& name) const
{
    // Searching from the back finds the latest write of a name. A name never written gives JSON
    // null, which looks the same as a written null; attribCount tells them apart.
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
    // Both singletons are cleared first so that nothing from an earlier test is carried over, and
    // the server date is fixed before DB::Create runs.
    DB::inst.reset();
    UserData::inst.reset();
    set_server_date(DateTime(2024, 5, 22, 10, 0, 0));
    DB::Create();
}

void RecordsFixture::TearDown()
{
    tbl_db::FlushWrites(); // nothing lands in the next test's folder
    DB::inst.reset();
    UserData::inst.reset();
    EngineFixture::TearDown();
}

void RecordsFixture::set_server_date(DateTime date)
{
    // The two values belong together: a date and the engine clock's reading when it was set.
    // Setting one without the other would shift any time worked out from the date plus the time
    // elapsed.
    ServerTimeAnchor::serverTime = date;
    ServerTimeAnchor::startTime = engine::Time::time();
}

std::filesystem::path RecordsFixture::record_path(std::string const& type) const
{
    // For the type "user" this gives gamedb/db_user.dat below data_dir.
    return data_dir / "gamedb" / ("db_" + type + ".dat");
}

std::string RecordsFixture::file_bytes(std::string const& type) const
{
    // Pending writes are flushed first, otherwise the file could still hold older bytes. A missing
    // file and an empty one both return an empty string.
    tbl_db::FlushWrites();
    std::ifstream in(record_path(type), std::ios::binary);
    if (!in)
        return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace cbn_test
