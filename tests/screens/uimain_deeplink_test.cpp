// Bonus deep links: reading the query, acting on each bonus type, and what stays pending.

#include "tests/screens/ScreensFixture.h"

#include "app/UITextHint.h"

#include "engine/ui/Text.h"

using namespace cbn_test;

namespace {

// Starts from a built main screen with a filled calendar and a configured gift, so a test only has
// to take away the part it wants to be absent.
class DeepLinkTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        Language::langXML[1142] = "gift taken";
        build_ui();
        fakes.welfare.days = true;
        root->config->qqPoralAward = {{"awardtype", "tstimes"}, {"awardnum", 3}};
    }

    // Both fields are emptied first, so what a case finds in them comes from this link and not
    // from the one before.
    bool read(std::string const& link)
    {
        ui->dp_bonusType.clear();
        ui->dp_bonusId.clear();
        return ui->ParseDeepLink(link);
    }
    // Gives an empty string until a hint object exists, which lets a test check that nothing was
    // shown.
    std::string toast() const { return ui->uiTextHint ? ui->uiTextHint->centerTxt->text() : ""; }

    // A live reference bound before SetUp runs, so it shows the keys recorded later in the test.
    std::vector<std::string>& welfareKeys = fakes.welfare.awards;
};

} // namespace

// Pieces are taken from left to right up to the first one without "=". In "bonusType&bonusId=9"
// that is the very first, so the 9 is not reached, yet the link still counts as read. The order of
// the names is free, utm is skipped, and of "a=b" only "a" is kept.
TEST_F(DeepLinkTest, ReadsTheQueryAndKeepsWhatCameBeforeABadPiece)
{
    struct Case {
        char const* link;
        bool read;
        char const* type;
        char const* id;
    } const cases[] = {
        {"pimlocoverse://colorbynumber?bonusType=gift&bonusId=7", true, "gift", "7"},
        {"pimlocoverse://colorbynumber?bonusId=42&bonusType=pic&utm=x", true, "pic", "42"},
        {"pimlocoverse://colorbynumber?bonusType=pic&bonusId", true, "pic", ""},
        {"pimlocoverse://colorbynumber?bonusType&bonusId=9", true, "", ""},
        {"pimlocoverse://colorbynumber?bonusType=a=b", true, "a", ""},
        {"pimlocoverse://colorbynumber?", true, "", ""},
        {"https://example.org/?bonusType=gift", false, "", ""},
        {"", false, "", ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(read(c.link), c.read);
        EXPECT_EQ(ui->dp_bonusType, c.type);
        EXPECT_EQ(ui->dp_bonusId, c.id);
    }
}

TEST_F(DeepLinkTest, PicturesOfTheWelfareCalendar)
{
    // A "pic" id carries its date key in the link form (key × divisor + offset).
    int key = 240315;
    read("pimlocoverse://colorbynumber?bonusType=pic&bonusId="
         + std::to_string(key * UIMain::kPicLinkDivisor + UIMain::kPicLinkOffset));
    ui->CheckDeepLink();
    read("pimlocoverse://colorbynumber?bonusType=allpic");
    ui->CheckDeepLink();
    // A bonus id that is no number reads as 0 rather than failing; the smallest one does not
    // overflow.
    read("pimlocoverse://colorbynumber?bonusType=pic&bonusId=abc");
    ui->CheckDeepLink();
    read("pimlocoverse://colorbynumber?bonusType=pic&bonusId=-2147483648");
    ui->CheckDeepLink();
    // The keys stand in the order of the four checks. "allpic" needs no id and is itself the key.
    EXPECT_EQ(welfareKeys, (std::vector<std::string>{"240315", "allpic", "0", "-69273666"}));
    EXPECT_EQ(ui->dp_bonusType, "");
}

TEST_F(DeepLinkTest, PendingWhileTheCalendarIsEmptyAndForOtherTypes)
{
    // With no calendar days the picture cannot be given yet, so type and id must stay for a later
    // check.
    fakes.welfare.days = false;
    read("pimlocoverse://colorbynumber?bonusType=pic&bonusId=100");
    ui->CheckDeepLink();
    EXPECT_EQ(ui->dp_bonusType, "pic");
    EXPECT_EQ(ui->dp_bonusId, "100");

    // A type that CheckDeepLink does not act on is left in place too, unlike a handled one, whose
    // type is cleared.
    read("pimlocoverse://colorbynumber?bonusType=qr&bonusId=5");
    ui->CheckDeepLink();
    EXPECT_EQ(ui->dp_bonusType, "qr");
    EXPECT_TRUE(welfareKeys.empty());
}

TEST_F(DeepLinkTest, TheGiftIsGrantedOncePerUser)
{
    read("pimlocoverse://colorbynumber?bonusType=gift");
    ui->CheckDeepLink();
    EXPECT_EQ(DB::inst->user->backreward.get(), 1);
    EXPECT_EQ(ui->dp_bonusType, "");
    EXPECT_EQ(toast(), "");
    // The kind and the number come from qqPoralAward as SetUp filled it: "tstimes", 3.
    std::vector<FakeItemRewards::Grant> const granted{{"tstimes", 3, "qqportalaward", {}}};
    EXPECT_EQ(fakes.items.grants, granted);

    // backreward is 1 by now, so the second link only shows the hint. Its type is cleared all the
    // same, and the grant list still holds the single entry.
    read("pimlocoverse://colorbynumber?bonusType=gift");
    ui->CheckDeepLink();
    EXPECT_EQ(toast(), "gift taken");
    EXPECT_EQ(ui->dp_bonusType, "");
    EXPECT_EQ(fakes.items.grants, granted);
}

// Without the configured award the user is not marked as rewarded: backreward stays 0 and the
// cause goes to the error log.
TEST_F(DeepLinkTest, AGiftTheConfigurationDoesNotNameIsNotGranted)
{
    root->config->qqPoralAward = nullptr;
    read("pimlocoverse://colorbynumber?bonusType=gift");
    ui->CheckDeepLink();
    EXPECT_EQ(DB::inst->user->backreward.get(), 0);
    EXPECT_TRUE(engine::Log::has_error_containing("qqPoralAward"));
}

TEST_F(DeepLinkTest, WithoutTheAndroidSideNothingIsRead)
{
    ui->initDeepLink();
    EXPECT_EQ(ui->dp_bonusType, "");
    EXPECT_TRUE(welfareKeys.empty());
}
