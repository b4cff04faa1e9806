#pragma once
// What the platform tests share: a fake or desktop Android side, player records with known
// values, a settable server date, and the analytics sink read back as short texts.

#include "app/ServerTimeAnchor.h"
#include "app/TimerSchedule.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "platform/CAnalytics.h"
#include "platform/RMSDK/AdsManager.h"
#include "platform/seams/MainInterface.h"
#include "platform/seams/PaintingEngine.h"
#include "tests/support/ContentAnswers.h"
#include "tests/support/DataAnswers.h"
#include "tests/support/FakeAndroid.h"
#include "tests/support/PlatformAnswers.h"

#include "engine/core/Seam.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform_test {

// The user-interface root and the painting engine as the platform layer sees them. While
// `present`, each call is recorded as a short text and the window register is kept; before
// that they are not there yet: calls do nothing and questions answer no.
struct FakeUpperLayers : MainInterface, PaintingEngine {
    bool present = false;
    std::vector<std::string> calls;
    std::map<int, std::string> windows;

    void ShowToast(std::string const& text) override { record("toast " + text); }
    bool LoginExists() override { return present; }
    void commlogin(std::string const& state, std::string const& code) override
    {
        record("commlogin " + state + " " + code);
    }
    void ShowLogin(std::string const& router) override { record("login " + router); }
    std::string loginType() override { return ""; }
    void ShowPhoneSetTip(std::string const& title, std::string const& text) override
    {
        record("tip " + title + " " + text);
    }
    void ClosePhoneSetTip() override { record("tip closed"); }
    bool onbtnSavepic() override { return record("save 3"); }
    bool LoadSaveImageOK() override { return record("save 4"); }
    bool onbtnSave() override { return record("save 5"); }
    void SetWindowType(int level, std::string const& name) override
    {
        if (present)
            windows[level] = name;
    }
    bool MissionReadyByName(std::string const& name, std::string const& page, bool issave) override
    {
        return record("paint " + name + " " + page + (issave ? " community" : ""));
    }
    bool OnRecording_2() override { return record("save 2"); }

private:
    bool record(std::string text)
    {
        if (present)
            calls.push_back(std::move(text));
        return present;
    }
};

class PlatformFixture : public cbn_test::FakeAndroidFixture {
protected:
    void SetUp() override
    {
        FakeAndroidFixture::SetUp();
        DB::inst.reset();
        UserData::inst.reset();
        set_server_date(DateTime(2024, 5, 22, 10, 0, 0));
    }
    void TearDown() override
    {
        engine->destroy_all();
        DB::inst.reset();
        UserData::inst.reset();
        RMSDK::AdsManager::ClearEvents();
        TimerSchedule::behaviour.reset();
        FakeAndroidFixture::TearDown();
    }

    FakeUpperLayers upper;
    engine::ScopedSeam<MainInterface> screensSeam{&upper};
    engine::ScopedSeam<PaintingEngine> paintingSeam{&upper};

    // The desktop side in place of the fake: analytics then reach the sink.
    void use_desktop()
    {
        engine::android::DesktopAndroidOptions options;
        options.open_url = [](std::string const&) {};
        options.gallery_dir = data_dir / "gallery";
        engine::android::DesktopAndroid::install(options);
        fake = nullptr;
    }

    // The platform layer and the layers below it answer the lower layers' calls for real.
    cbn_test::PlatformAnswers platformAnswers;
    cbn_test::ContentAnswers contentAnswers;
    cbn_test::DataAnswers dataAnswers;

    void set_server_date(DateTime date)
    {
        ServerTimeAnchor::serverTime = date;
        ServerTimeAnchor::startTime = engine::Time::time();
    }

    // A user record and a user state with values that show in the goldens.
    void make_records()
    {
        DB::Create();
        auto user = std::make_shared<tbl_user>();
        user->cid = int64_t(9007199254740993LL);
        user->uid = "u-1";
        user->regtime = DateTime(2024, 5, 20, 8, 30, 0);
        user->logindays = 3;
        user->tstimes = 5;
        user->channel = "huawei";
        user->ageindex = 2;
        DB::inst->user = user;
        UserData::inst = std::make_unique<UserData>();
        auto& s = *UserData::inst;
        s.finishNum = 4;
        s.unFinishNum = 6;
        s.sTestDate = "";
        s.nowmbid = 77;
        s.logindaycount = 3;
        s.logindaylink = 2;
        s.regtimeUTC = DateTime(2024, 5, 20, 0, 30, 0);
        s.myGridMode = 1;
    }

    CAnalytics* make_analytics()
    {
        auto* a = engine::GameObject::create("analytics")->add_component<CAnalytics>();
        a->InitAnalytic();
        return a;
    }

    // Each sink record as its line without the time.
    static std::vector<std::string> sink_lines(std::string const& channel = "")
    {
        std::vector<std::string> out;
        for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({})) {
            if (channel.empty() || r.channel == channel)
                out.push_back(without_time(r.line));
        }
        return out;
    }
    // A record line with its last member ,"time":N removed.
    static std::string without_time(std::string const& line)
    {
        std::string_view const key = R"(,"time":)";
        auto at = line.rfind(key);
        if (at == std::string::npos || line.empty() || line.back() != '}')
            return line;
        std::string_view number(line.data() + at + key.size(), line.size() - at - key.size() - 1);
        if (!number.empty() && number.front() == '-')
            number.remove_prefix(1);
        bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
        return digits ? line.substr(0, at) + "}" : line;
    }
    // Each sink record as "channel type name".
    static std::vector<std::string> sink_names()
    {
        std::vector<std::string> out;
        for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({}))
            out.push_back(r.channel + " " + r.type + " " + r.name);
        return out;
    }
};

} // namespace platform_test
