// The announcement panel's one-time rewards and links, the review request after a session, the settings'
// link pop-ups, and the language choice.
#include <gtest/gtest.h>

#include "engagement/AnnouncementPanel.h"
#include "engagement/ScriptEngagement.h"
#include "engagement/SocialLinks.h"
#include "platform/services/Links.h"
#include "session/session_fixture.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

// Tests press buttons through the app's command interface and judge links by the history the
// platform's link service records. That history holds both "open" and "review" records, so the
// helpers filter by kind.
struct AnnouncementTest : testing::SessionFixture {
    // Builds {"cmd":"press","path":"..."} by pasting the path in unescaped, so a path must hold no
    // quote or backslash. A reply without "ok":true counts as a press that did not happen.
    bool Press(const std::string& path) {
        return Cmd(R"({"cmd":"press","path":")" + path + "\"}").find("\"ok\":true") != std::string::npos;
    }
    std::vector<vt::Links::Record> Links() { return app->Platform().links->History(); }
    // Walks from the newest record back and skips other kinds, so a review request made later does
    // not hide the last opened page. The result is empty when nothing has been opened.
    std::string LastOpened() {
        auto links = Links();
        for (auto it = links.rbegin(); it != links.rend(); ++it)
            if (it->kind == "open") return it->target;
        return "";
    }
    // Tests compare this count before and after a step. That shows a link opened twice, or not at
    // all, where the last target alone would look the same.
    int Opened() {
        int n = 0;
        for (const auto& r : Links()) n += r.kind == "open";
        return n;
    }
    void ShowAnnouncement() { S().AnnouncementButton(); }
};

TEST_F(AnnouncementTest, EachFollowingRewardPaysOnceHidesItsButtonAndOpensTheAccount) {
    struct Case {
        const char* social;
        const char* button;
        int coins;
        const char* message;
        // A pointer to member lets one loop check a different saved flag for each row.
        bool State::*flag;
    } cases[] = {
        {"twitter", "FollowTwitter", 5, "[Saving followed twitter bool to: True]", &State::followedTwitter},
        {"instagram", "FollowInsta", 5, "[Saving followed instagram bool to: True]",
         &State::followedInstagram},
        {"youtube", "FollowYoutube", 5, "[Saving followed youtube bool to: True]", &State::followedYoutube},
        {"discord", "FollowDiscord", 5, "[Saving followed discord bool to: True]", &State::followedDiscord},
        {"watchquillet", "WatchQuillet", 20, "[Saving watchQuilletVideo bool to: True]",
         &State::watchQuilletVideo},
    };
    ShowAnnouncement();
    // Read once and then raised by each row's reward, so the balance check is cumulative: four
    // rewards of 5 and one of 20 end 40 coins above the start.
    int coins = St().coins;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.social);
        const std::string button = std::string("Announcement/Panel/") + c.button;
        ASSERT_TRUE(Visible(button));
        ASSERT_TRUE(Press(button));
        coins += c.coins;
        EXPECT_EQ(St().coins, coins);
        EXPECT_EQ(TextAt("Menu UI/MenuCoinText"), std::to_string(coins));
        EXPECT_TRUE(St().*(c.flag));
        EXPECT_TRUE(Logged(c.message));
        EXPECT_FALSE(Visible(button));
        EXPECT_EQ(LastOpened(), SocialLinks::Get().Link(c.social));
        // Link() gives an empty string for an unknown key and LastOpened() gives one when nothing
        // was opened, so the equality above could hold with no link at all. The prefix check rules
        // that out.
        EXPECT_EQ(LastOpened().rfind("https://", 0), 0u);

        // Once paid, never again: no coins and no link, even when the button is still offered.
        int opened = Opened();
        // The paid button is hidden, so it is switched back on to let the press reach its handler.
        // The press still succeeds, and what is tested is that it neither pays nor opens anything.
        Ui(button).SetActive(true);
        ASSERT_TRUE(Press(button));
        EXPECT_EQ(St().coins, coins);
        EXPECT_EQ(Opened(), opened);
    }
}

TEST_F(AnnouncementTest, ShowingThePanelOffersOnlyTheRewardsNotYetPaid) {
    // The flags are set before the panel is shown, because showing it is the step expected to turn
    // them into hidden buttons and "Done" marks.
    St().followedTwitter = true;
    St().watchQuilletVideo = true;
    ShowAnnouncement();
    EXPECT_FALSE(Visible("Announcement/Panel/FollowTwitter"));
    EXPECT_FALSE(Visible("Announcement/Panel/WatchQuillet"));
    EXPECT_TRUE(Visible("Announcement/Panel/FollowTwitterDone"));
    for (const char* offered : {"FollowInsta", "FollowYoutube", "FollowDiscord"})
        EXPECT_TRUE(Visible(std::string("Announcement/Panel/") + offered)) << offered;
    ASSERT_TRUE(Press("Announcement/Panel/Close"));
    EXPECT_FALSE(Visible("Announcement"));
}

TEST_F(AnnouncementTest, PlainLinksOpenTheirPageAndNothingElse) {
    ShowAnnouncement();
    int coins = St().coins;
    for (const char* social : PlainSocials()) {
        SCOPED_TRACE(social);
        ASSERT_TRUE(Press(std::string("Announcement/Panel/SocialMediaButton(") + social + ")"));
        EXPECT_EQ(LastOpened(), SocialLinks::Get().Link(social));
    }
    EXPECT_EQ(St().coins, coins) << "plain links pay nothing";
    EXPECT_FALSE(St().followedTwitter);
    ASSERT_TRUE(Press("Announcement/Panel/RateButton"));
    EXPECT_EQ(LastOpened(), SocialLinks::Get().Link("rate"));
    ASSERT_TRUE(Press("Announcement/Panel/OpenWebsite"));
    EXPECT_EQ(LastOpened(), SocialLinks::Get().Link("website"));
    // The panel is called directly from here with names that must open nothing: one for the plain
    // links and one for the rewarded links. The count is compared because LastOpened() would go on
    // returning the website.
    int opened = Opened();
    auto* panel = Ui("Announcement").GetComponent<AnnouncementPanel>();
    panel->SocialMediaButton("myspace");
    panel->IncentiveSocialMediaButton("facebook");
    EXPECT_EQ(Opened(), opened);
}

TEST_F(AnnouncementTest, LinkConfigurationTakesOnlyWebAddresses) {
    auto links = SocialLinks::Load(R"({"links": {"website": "https://a.example/"}})", "test");
    EXPECT_EQ(links.Link("website"), "https://a.example/");
    EXPECT_EQ(links.Link("snapchat"), "");
    // Each input breaks a different rule: a scheme other than the web's, text that is no address,
    // a number for a link, an array where an object belongs, and text that is not JSON. A key that
    // is merely absent, like "snapchat" above, gives an empty string and does not throw.
    for (const char* bad :
         {R"({"links": {"website": "file:///etc/passwd"}})", R"({"links": {"website": "-e xcalc"}})",
          R"({"links": {"website": 3}})", R"({"links": []})", "{not json"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SocialLinks::Load(bad, "test"), std::runtime_error);
    }
    // The shipped file holds every link a button opens.
    for (const char* key : {"website", "rate", "quillet", "faq", "share"})
        EXPECT_NE(SocialLinks::Get().Link(key), "") << key;
    // Walks the same lists the buttons are built on, so a row added there without a configured
    // link fails here.
    for (const SocialIncentive& row : SocialIncentives())
        EXPECT_NE(SocialLinks::Get().Link(row.social), "") << row.social;
    for (const char* social : PlainSocials()) EXPECT_NE(SocialLinks::Get().Link(social), "") << social;
}

TEST_F(AnnouncementTest, EachAccumulationPageRequestsAReviewThatIsOnlyRecorded) {
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        // Moves the start of the log to its present end, so the second session cannot pass on the
        // review lines of the first.
        logStart = vt::log::LinesFrom(0).next;
        int opened = Opened();
        Start(ScriptTimer::COUNTDOWN, 5);
        Run(5 * 60);
        ASSERT_TRUE(Visible("Study Accm UI"));
        Run(1);
        auto lines = LogSinceLaunch();
        // Gives the index of the first matching line, or lines.size() when there is none. The
        // three strict comparisons below end with the last index under lines.size(), so together
        // they prove that all three lines exist and stand in order.
        auto at = [&](const char* text) {
            return std::find(lines.begin(), lines.end(), text) - lines.begin();
        };
        EXPECT_LT(at("AndroidRequestStoreReview() beginning"), at("Store review requested"));
        EXPECT_LT(at("Store review requested"), at("AndroidRequestStoreReview() end"));
        EXPECT_LT(at("AndroidRequestStoreReview() end"), static_cast<long>(lines.size()));
        EXPECT_EQ(Links().back().kind, "review");
        EXPECT_EQ(Opened(), opened) << "no browser is opened by itself";
        // Leaves the accumulation page so that the next pass can start a session of its own.
        S().AccmPageHomeButton();
    }
}

TEST_F(AnnouncementTest, TheSettingsLinkPopUpsOpenAndClose) {
    ShopManagerScript::Instance()->SettingsButton();
    ASSERT_TRUE(Press("Settings UI/Panel/ToggleMusicCreditPopUp(true)"));
    EXPECT_TRUE(Visible("Settings UI/musicCreditsPopup"));
    ASSERT_TRUE(Press("Settings UI/musicCreditsPopup/Panel/ToggleMusicCreditPopUp(false)"));
    EXPECT_FALSE(Visible("Settings UI/musicCreditsPopup"));
    ASSERT_TRUE(Press("Settings UI/Panel/ToggleFaqPopUp(true)"));
    ASSERT_TRUE(Press("Settings UI/Faqlinkpop/Panel/OpenFaqLink"));
    EXPECT_EQ(LastOpened(), SocialLinks::Get().Link("faq"));
    ASSERT_TRUE(Press("Settings UI/Faqlinkpop/Panel/ToggleFaqPopUp(false)"));
    EXPECT_FALSE(Visible("Settings UI/Faqlinkpop"));
    EXPECT_TRUE(Visible("Settings UI"));
    S().QuilletAd();
    EXPECT_EQ(LastOpened(), SocialLinks::Get().Link("quillet"));
}

TEST_F(AnnouncementTest, ALanguageOutsideTheListIsRefusedWithoutClaimingSuccess) {
    // A valid choice comes first, so the refused ones have a known value, 5, that they must leave
    // in place.
    S().LanguageSelectionChosen(5);
    ASSERT_EQ(St().languageIndex, 5);
    for (int index : {14, -1, 1000}) {
        SCOPED_TRACE(index);
        // Shown again for each index, so that its being visible afterwards is the result of this
        // refusal alone.
        Ui("LanguageSelectionUI").SetActive(true);
        logStart = vt::log::LinesFrom(0).next;
        S().LanguageSelectionChosen(index);
        EXPECT_EQ(St().languageIndex, 5);
        EXPECT_FALSE(Logged("Saving language index"));
        EXPECT_TRUE(Logged("there is no language " + std::to_string(index)));
        EXPECT_TRUE(Visible("LanguageSelectionUI")) << "the choice stays open for a real one";
    }
}

}  // namespace
}  // namespace vantorel
