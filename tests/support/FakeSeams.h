#pragma once
// Recording stand-ins for the subsystems above the player records (catalogue holder, analytics
// layer, Android bridge, screens, sound), installed through the records' seams, and a fixture
// that gives each test a fresh record store over its own data folder on a simulated clock with a
// settable server date.

#include "app/DateTime.h"
#include "content/configJson.h"
#include "tests/support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cbn_test {

struct FakeSeams {
    // Catalogue holder.
    std::unique_ptr<configJson> config = std::make_unique<configJson>();
    std::set<int> catalogue;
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

    void install();
    void uninstall();

    // The last value written for a user property, or null.
    nlohmann::ordered_json attrib(std::string const& name) const;
    int attribCount(std::string const& name) const;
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
