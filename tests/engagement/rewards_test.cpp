// The rewarded video through our own house ads, on every path: loaded, failed, timed out, watched to the end
// and closed early; the daily luck reward and its pop-up, the double-coin offer, the one-time rewards and
// the coin well.
#include <vector>

#include "engagement/DailyLuckPrize.h"
#include "engagement/engagement_fixture.h"
#include "platform/engine/InputField.h"
#include "platform/services/Links.h"
#include "session/ScriptTimer.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

using Held = vt::HouseAds::Held;

// Plays rewarded videos through the app's own screens and checks what they change: the held video,
// the banner and dot that show its state, the coins, carrots and uses left. A test launches with
// saved values, opens the page or finishes a session, gives the load a frame to finish, then
// starts a clip and ends it by time, by the ads command or by leaving the app. Loading comes
// before showing: a press without a loaded video asks for one and plays nothing. Tests that need a
// certain prize hand it straight to GrantDailyLuckPrize, as the prize a clip brings is not fixed.
struct RewardsTest : testing::EngagementFixture {
    vt::HouseAds& Ads() { return app->Ads(); }
    void OpenPage() {
        S().AdPageButton();
        ASSERT_TRUE(Visible("AdpageUI"));
    }
    // The banner's one visible child: "loading", "success" or "failed".
    std::string Banner() {
        // Joins the names of all active children, so two states shown together give a string such
        // as "loadingsuccess" and fail the comparison, as does the empty string when none is
        // active.
        std::string shown;
        vt::Node& banner = Ui("AdpageUI/loadingAdBanner");
        for (std::size_t i = 0; i < banner.ChildCount(); ++i)
            if (banner.Child(i)->ActiveSelf()) shown += banner.Child(i)->Name();
        return shown;
    }
    void PressWatch() { Ui("AdpageUI/dailyads/watchbutton").GetComponent<vt::Button>()->Press(); }
    // Opens the page, lets its video load and starts it for the daily luck reward.
    void StartWatching() {
        OpenPage();
        // One frame takes the load begun by opening the page from Loading to Loaded. Without it
        // the press below would find no video to play.
        Frames(1);
        PressWatch();
        ASSERT_TRUE(Ads().Showing());
    }
    // The clip's own close button, as the user presses it once it has appeared.
    void PressCloseClip() {
        // The button stays hidden until the clip has run to its end, so a test has to finish the
        // clip first. Ending one early goes through the ads command or a pause.
        ASSERT_TRUE(Visible("HouseAdUI/CloseClip"));
        Ui("HouseAdUI/CloseClip").GetComponent<vt::Button>()->Press();
    }
    // Runs a 25-minute countdown to its end: 3 coins earned, the accumulation page open.
    void FinishASession() {
        S().StudyButton();
        Ui("Study Settings UI/timerSlider").GetComponent<vt::Slider>()->SetValue(25);
        S().StartStudyButton();
        // 1501 seconds in half-second frames, one second more than the 1500 of the countdown, so
        // the session has ended by the time the page is checked.
        Run(25 * 60 + 1, 0.5f);
        ASSERT_TRUE(Visible("Study Accm UI"));
        ASSERT_EQ(S().Timer().coinsEarned, 3);
    }
    void PressDouble() {
        Ui("Study Accm UI/AdContainer/AdAvailable/WatchDoubleCoinButton").GetComponent<vt::Button>()->Press();
    }
    // The dot of the double-coin offer follows the same video as the page's banner: FF8D17 while
    // it loads, 23B000 once loaded, FF3832 after a failure. It can be read while the accumulation
    // page is closed.
    vt::Color Dot() { return ImageColour("Study Accm UI/AdContainer/AdAvailable/watch/adstatusdot"); }
};

TEST_F(RewardsTest, OpeningThePageLoadsAVideoAndShowsItsStatusAndTheBalances) {
    // The uses are saved together with a next-day time. The page then shows the saved 3, not the 5
    // that a launch without these values starts from.
    LaunchUser(R"("coins": 42, "carrots": 7, "dailyLuckRewardUsesLeft": 3, "nextDaySavedDateTime": ")" +
               MidnightTicks("2026-03-14") + "\"");
    // Launching asks for no video. The first request comes from opening the page.
    EXPECT_EQ(Ads().GetHeld(), Held::None);
    OpenPage();
    EXPECT_EQ(Ads().GetHeld(), Held::Loading);
    EXPECT_EQ(Banner(), "loading");
    EXPECT_EQ(Dot(), Hex("FF8D17"));
    EXPECT_EQ(TextAt("AdpageUI/adcoinmoneytext"), "42");
    EXPECT_EQ(TextAt("AdpageUI/adbillmoneytext"), "7");
    EXPECT_EQ(TextAt("AdpageUI/dailyads/dailyAdFootnote/usesLeft"), "3");
    EXPECT_TRUE(Interactable("AdpageUI/dailyads/watchbutton"));
    // The load takes a frame to finish, which is why Loading could be seen above and Loaded can be
    // seen now.
    Frames(1);
    EXPECT_EQ(Ads().GetHeld(), Held::Loaded);
    EXPECT_EQ(Banner(), "success");
    EXPECT_EQ(Dot(), Hex("23B000"));
    EXPECT_TRUE(Logged("Requesting rewarded ad..."));
    EXPECT_TRUE(Logged("Rewarded Ad loaded!"));
    // An ad already held is not asked for again.
    S().AdPageHomeButton();
    OpenPage();
    EXPECT_EQ(CountLogged("Requesting rewarded ad..."), 1);
}

TEST_F(RewardsTest, AWatchedVideoPaysTheDailyLuckAndTheNextOneLoadsAtOnce) {
    LaunchUser(R"("coins": 10, "carrots": 2)");
    StartWatching();
    EXPECT_TRUE(Logged("Showing rewarded ad"));
    ASSERT_TRUE(Visible("HouseAdUI"));
    EXPECT_FALSE(Visible("HouseAdUI/CloseClip"));
    EXPECT_TRUE(Visible("HouseAdUI/Countdown"));
    // Showing a video uses it up, so nothing is held while the clip runs.
    EXPECT_EQ(Ads().GetHeld(), Held::None);
    // Nothing is paid while the clip runs, and its close button waits for the end.
    Run(14.9);
    EXPECT_EQ(St().coins, 10);
    // After 14.9 seconds about a tenth of a second is left and the label still reads 1, so the
    // countdown rounds up. The further 0.2 seconds below carry the clip past its end.
    EXPECT_EQ(TextAt("HouseAdUI/Countdown/Label"), "Reward in 1");
    EXPECT_FALSE(Visible("HouseAdUI/CloseClip"));
    Run(0.2);
    EXPECT_TRUE(Logged("Ad successfully watched for daily luck rewards, reward user now"));
    // The prize is not fixed here, so the balances are only checked to have grown.
    EXPECT_GT(St().coins, 10);
    EXPECT_GT(St().carrots, 2);
    // The log tells which prize came. An ordinary one leaves 5 - 1 = 4 uses, an extra try gives
    // the use back and leaves 5.
    const bool extraTry = Logged("You get an extra try!");
    EXPECT_EQ(St().dailyLuckRewardUsesLeft, extraTry ? 5 : 4);
    EXPECT_TRUE(Logged("Saving decremented uses or doubleCoinRedeemedCoins"));
    // The page and the menu must show the new balances at once, while the clip still covers the
    // screen and before it is closed.
    EXPECT_EQ(TextAt("AdpageUI/dailyads/dailyAdFootnote/usesLeft"),
              std::to_string(St().dailyLuckRewardUsesLeft));
    EXPECT_EQ(TextAt("AdpageUI/adcoinmoneytext"), std::to_string(St().coins));
    EXPECT_EQ(TextAt("Menu UI/MenuCoinText"), std::to_string(St().coins));
    PressCloseClip();
    EXPECT_FALSE(Visible("HouseAdUI"));
    EXPECT_FALSE(Ads().Showing());
    // Closing the clip starts the next load by itself, without the page being opened again or a
    // button pressed.
    EXPECT_EQ(Ads().GetHeld(), Held::Loading);
    EXPECT_FALSE(S().Honesty().adClosedRecently);
    Frames(1);
    EXPECT_EQ(Ads().GetHeld(), Held::Loaded);
    // One request for the clip that was watched and one for the video that followed it.
    EXPECT_EQ(CountLogged("Requesting rewarded ad..."), 2);
}

TEST_F(RewardsTest, AClipClosedEarlyPaysNothing) {
    LaunchUser(R"("coins": 10, "carrots": 2)");
    StartWatching();
    Run(5);
    // Ends the clip after 5 seconds, while its own close button is still hidden, so the command
    // stands in for closing early.
    auto answer = Ask(R"({"cmd":"ads","clip":"close"})");
    ASSERT_TRUE(answer["ok"].GetBool());
    EXPECT_FALSE(answer["showing"].GetBool());
    // A second is enough for a pop-up to appear if one had been started by mistake, and for the
    // next video to load.
    Run(1);
    EXPECT_EQ(St().coins, 10);
    EXPECT_EQ(St().carrots, 2);
    // An unpaid clip costs no use either: the count stays at the 5 it started with.
    EXPECT_EQ(St().dailyLuckRewardUsesLeft, 5);
    EXPECT_FALSE(Visible("AdpageUI/DailyLuckRewardsPopup"));
    EXPECT_FALSE(Logged("Saving decremented uses or doubleCoinRedeemedCoins"));
    EXPECT_EQ(Ads().GetHeld(), Held::Loaded);  // the next one came at once
}

TEST_F(RewardsTest, LeavingTheAppDuringAClipEndsItAndExcusesOnlyThatReturn) {
    LaunchUser(R"("coins": 10)");
    StartWatching();
    Run(3);
    // Going to the background closes the clip at once, unpaid. The flag it sets lets the honesty
    // check pass over the return that follows.
    ASSERT_TRUE(Ask(R"({"cmd":"pause"})")["ok"].GetBool());
    EXPECT_FALSE(Ads().Showing());
    EXPECT_FALSE(Visible("HouseAdUI"));
    EXPECT_TRUE(S().Honesty().adClosedRecently);
    EXPECT_EQ(St().coins, 10);
    Ask(R"({"cmd":"resume"})");
    // A clip watched in the app without leaving it never sends the app away, so it excuses nothing.
    S().Honesty().adClosedRecently = false;
    // Gives the video requested after the first clip a frame to load, so that the press plays it.
    Frames(1);
    PressWatch();
    Ask(R"({"cmd":"ads","clip":"finish"})");
    PressCloseClip();
    EXPECT_FALSE(S().Honesty().adClosedRecently);
    // The second clip did run to its end and pay, so the flag stayed clear on a full watch and not
    // because nothing was shown.
    EXPECT_GT(St().coins, 10);
}

TEST_F(RewardsTest, OnlyAClipTheUserLeftTheAppDuringExcusesTheHonestyQuestion) {
    LaunchUser(R"("coins": 5, "honestyModeToggle": true)");
    auto leaveAndComeBack = [&] {
        // The clock is moved 60 seconds while the app is in the background, and no frames run
        // meanwhile. Both changes of state go through the app, as a real absence would.
        app->SetBackground(true);
        app->ManualClock()->Advance(60);
        app->SetBackground(false);
    };
    S().StudyButton();
    // Starting a session also asks for a video, so after the next second one is ready without the
    // reward page having been opened.
    S().StartStudyButton();
    Run(1);
    ASSERT_TRUE(Ads().IsLoaded());
    // The wheel's ad sector shows a clip; watched in the app and closed, it excuses nothing.
    S().HonestyModePunishment(100);
    ASSERT_TRUE(Ads().Showing());
    Ask(R"({"cmd":"ads","clip":"finish"})");
    PressCloseClip();
    // Lets the video that follows the closed clip load. The second punishment below needs one to
    // show.
    Run(1);
    leaveAndComeBack();
    EXPECT_TRUE(Visible("HonestyMode UI"));
    // Answers the question and so hides its screen. Left open, it would make the later check that
    // nothing was asked fail.
    S().HonestyModeStudying();
    // Leaving during the clip ends it; coming back from that is not asked about, the next return is.
    S().HonestyModePunishment(100);
    ASSERT_TRUE(Ads().Showing());
    leaveAndComeBack();
    EXPECT_FALSE(Ads().Showing());
    EXPECT_FALSE(Visible("HonestyMode UI"));
    // The excuse is used up by the return it was meant for, so the same absence is asked about one
    // second later.
    Run(1);
    leaveAndComeBack();
    EXPECT_TRUE(Visible("HonestyMode UI"));
}

TEST_F(RewardsTest, AFailedLoadShowsFailedAndTheButtonAsksAgain) {
    LaunchUser(R"("coins": 10)");
    // The command applies to the next load alone. The second load in this test succeeds without
    // another command.
    Ask(R"({"cmd":"ads","next":"fail"})");
    OpenPage();
    Frames(1);
    EXPECT_EQ(Ads().GetHeld(), Held::Failed);
    EXPECT_EQ(Banner(), "failed");
    EXPECT_EQ(Dot(), Hex("FF3832"));
    EXPECT_TRUE(Logged("Rewarded Ad failed to load."));
    // With a failed video the press becomes a new request: no clip starts, the banner goes back to
    // loading, and neither a use nor a coin changes hands.
    PressWatch();
    EXPECT_FALSE(Ads().Showing());
    EXPECT_EQ(Banner(), "loading");
    Frames(1);
    EXPECT_EQ(Banner(), "success");
    EXPECT_EQ(St().coins, 10);
    EXPECT_EQ(St().dailyLuckRewardUsesLeft, 5);
}

TEST_F(RewardsTest, ALoadThatDoesNotFinishFailsAfterItsTimeoutInFrameTime) {
    LaunchUser();
    // A stalled load gives no answer at all, neither success nor failure, so the timeout is what
    // ends it.
    Ask(R"({"cmd":"ads","next":"stall"})");
    OpenPage();
    // Wall-clock time away does not count; frame time does.
    app->ManualClock()->Advance(3600);
    // 9.9 seconds of frames stay under the limit of 10, and the next 0.2 bring the total to 10.1.
    // The hour added to the clock beforehand must not count, or the load would have failed
    // already.
    Run(9.9, 0.1f);
    EXPECT_EQ(Ads().GetHeld(), Held::Loading);
    EXPECT_EQ(Banner(), "loading");
    Run(0.2, 0.1f);
    EXPECT_EQ(Ads().GetHeld(), Held::Failed);
    EXPECT_EQ(Banner(), "failed");
    EXPECT_TRUE(Logged("House ad failed to load: the ad did not load within 10 seconds"));
}

TEST_F(RewardsTest, NoUsesLeftMeansNoVideoAndNoRequest) {
    LaunchUser(R"("dailyLuckRewardUsesLeft": 0, "nextDaySavedDateTime": ")" + MidnightTicks("2026-03-14") +
               "\"");
    OpenPage();
    EXPECT_FALSE(Interactable("AdpageUI/dailyads/watchbutton"));
    Frames(1);
    // Calls the handler directly, past the disabled button. A video is loaded by now, so the
    // missing uses are what stops it.
    S().FreeRewardButton();
    EXPECT_FALSE(Ads().Showing());
    Ask(R"({"cmd":"ads","next":"fail"})");
    S().Rewards().RequestRewardedAd();
    Frames(1);
    S().FreeRewardButton();
    // One request came from opening the page and one from the direct call above. A third would
    // mean that the button had asked again after the failure although no use was left.
    EXPECT_EQ(CountLogged("Requesting rewarded ad..."), 2);
}

TEST_F(RewardsTest, ThePrizePopUpCountsDotsThenShowsThePrizeWhereItBelongs) {
    LaunchUser(R"("coins": 0, "carrots": 0, "dailyLuckRewardUsesLeft": 1, "nextDaySavedDateTime": ")" +
               MidnightTicks("2026-03-14") + "\"");
    OpenPage();
    const std::string popup = "AdpageUI/DailyLuckRewardsPopup/";
    struct Case {
        const char* prize;
        float coinsY, carrotsY;
        const char* shown;  // the prize's own line, if any
    };
    // A prize with a line of its own moves the other two rows up by 38.5 to make room: the coins
    // from 34.76741 to 73.26741, the carrots from -32 to 6.5.
    const std::vector<Case> cases = {{"", 34.76741f, -32, nullptr},
                                     {"extraTry", 73.26741f, 6.5f, "extraTry"},
                                     {"rareSkin", 73.26741f, 6.5f, "rareSkinPrev"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prize);
        const int uses = St().dailyLuckRewardUsesLeft;
        S().Rewards().GrantDailyLuckPrize({3, 2, c.prize});
        EXPECT_TRUE(Visible(popup));
        // The dark background is the pop-up's close button. It stays off while the dots are
        // counting, so the prize cannot be dismissed before it is shown.
        EXPECT_FALSE(Interactable(popup + "bgdark"));
        EXPECT_FALSE(Visible(popup + "coins"));
        Run(0.5);
        EXPECT_EQ(TextAt(popup + "dotanimation"), ".");
        Run(0.4);
        EXPECT_EQ(TextAt(popup + "dotanimation"), "..");
        // 0.5 + 0.4 + 0.7 = 1.6 seconds since the grant: the dots have been cleared and the prize
        // has taken their place.
        Run(0.7);
        EXPECT_EQ(TextAt(popup + "dotanimation"), "");
        EXPECT_EQ(TextAt(popup + "coins/text"), "+3");
        EXPECT_EQ(TextAt(popup + "carrots/text"), "+2");
        EXPECT_FLOAT_EQ(Ui(popup + "coins").LocalPosition().y, c.coinsY);
        EXPECT_FLOAT_EQ(Ui(popup + "carrots").LocalPosition().y, c.carrotsY);
        EXPECT_FLOAT_EQ(Ui(popup + "coins").LocalPosition().x, -27);
        for (const char* line : {"extraTry", "rareSkinPrev"})
            EXPECT_EQ(Visible(popup + line), c.shown && std::string(c.shown) == line) << line;
        EXPECT_TRUE(Interactable(popup + "bgdark"));
        // An extra try gives the use back.
        EXPECT_EQ(St().dailyLuckRewardUsesLeft, c.prize == std::string("extraTry") ? uses : uses - 1);
        Ui(popup + "bgdark").GetComponent<vt::Button>()->Press();
        EXPECT_FALSE(Visible(popup));
        // The ordinary prize and the rare skin take the count from 1 to 0, so it is set back to 1
        // for the next case.
        St().dailyLuckRewardUsesLeft = 1;
    }
    // Three grants of 3 coins and 2 carrots: 9 and 6. The extra try and the rare skin come on top
    // of the coins and carrots, not instead of them.
    EXPECT_EQ(St().coins, 9);
    EXPECT_EQ(St().carrots, 6);
}

TEST_F(RewardsTest, TheLastTryTurnedIntoAnExtraTryKeepsTheButtonOpen) {
    LaunchUser(R"("dailyLuckRewardUsesLeft": 1, "nextDaySavedDateTime": ")" + MidnightTicks("2026-03-14") +
               "\"");
    OpenPage();
    S().Rewards().GrantDailyLuckPrize({1, 1, "extraTry"});
    // The use is taken and given back, 1 - 1 + 1 = 1, and the button must follow the final count,
    // not the 0 in between.
    EXPECT_EQ(St().dailyLuckRewardUsesLeft, 1);
    EXPECT_TRUE(Interactable("AdpageUI/dailyads/watchbutton"));
    S().Rewards().GrantDailyLuckPrize({1, 1, ""});
    EXPECT_EQ(St().dailyLuckRewardUsesLeft, 0);
    EXPECT_FALSE(Interactable("AdpageUI/dailyads/watchbutton"));
}

TEST_F(RewardsTest, TheRareBunnyIsWonOnceAndASecondWinIsAnOrdinaryPrize) {
    LaunchUser();
    OpenPage();
    S().Rewards().GrantDailyLuckPrize({1, 1, "rareSkin"});
    EXPECT_TRUE(ShopManagerScript::OwnsItem("emeraldBun"));
    EXPECT_EQ(St().ownedItems.back().category, "buncolor");
    // The store is told to rebuild itself, since the item was gained outside it.
    EXPECT_TRUE(app->Session().forceStoreRefresh);
    EXPECT_TRUE(Logged("Saving emerald bun win"));
    Run(2);
    EXPECT_TRUE(Visible("AdpageUI/DailyLuckRewardsPopup/rareSkinPrev"));
    // The first pop-up is closed before the second grant, so what is checked later belongs to the
    // second one.
    S().DailyLuckRewardPopupClose();

    S().Rewards().GrantDailyLuckPrize({1, 1, "rareSkin"});
    EXPECT_TRUE(Logged("YOU ALREADY WON RARE SKIN! DO NOTHING."));
    std::size_t skins = 0;
    // Counts by name over the whole list, because OwnsItem would say yes for one copy as well as
    // for two.
    for (const auto& i : St().ownedItems) skins += i.name == "emeraldBun";
    EXPECT_EQ(skins, 1u);
    Run(2);
    EXPECT_FALSE(Visible("AdpageUI/DailyLuckRewardsPopup/rareSkinPrev"));
    // The coins sit at the height of an ordinary prize, so the layout also treats the repeat as
    // one without a line of its own.
    EXPECT_FLOAT_EQ(Ui("AdpageUI/DailyLuckRewardsPopup/coins").LocalPosition().y, 34.76741f);
}

TEST_F(RewardsTest, DoublingASessionsCoinsOnEveryPathOfTheVideo) {
    LaunchUser(R"("coins": 0)");
    FinishASession();
    // Taken after the session has paid its coins, so the later checks measure just what the video
    // adds.
    const int paid = St().coins;
    EXPECT_TRUE(Visible("Study Accm UI/AdContainer/AdAvailable"));
    ASSERT_EQ(Ads().GetHeld(), Held::Loaded);  // asked for when the session started

    // Closed early: nothing doubled, the offer stays.
    PressDouble();
    ASSERT_TRUE(Ads().Showing());
    Ask(R"({"cmd":"ads","clip":"close"})");
    EXPECT_EQ(St().coins, paid);
    EXPECT_TRUE(Visible("Study Accm UI/AdContainer/AdAvailable"));

    // The next load fails: the dot turns red, and the offer asks again.
    Ask(R"({"cmd":"ads","next":"fail"})");
    S().Rewards().RequestRewardedAd();
    Frames(1);
    EXPECT_EQ(Dot(), Hex("FF3832"));
    EXPECT_EQ(TextAt("Study Accm UI/AdContainer/AdAvailable/WatchDoubleCoinButton/adstatusCaption"),
              "No video right now. Tap to try again.");
    // The offer behaves like the watch button: after a failure a press asks for a video, the dot
    // goes from red back to orange, and the offer stays open for another press.
    PressDouble();
    EXPECT_FALSE(Ads().Showing());
    EXPECT_EQ(Dot(), Hex("FF8D17"));
    Frames(1);
    EXPECT_EQ(Dot(), Hex("23B000"));

    // Watched to the end: the coins are paid again.
    PressDouble();
    Ask(R"({"cmd":"ads","clip":"finish"})");
    // The session earned 3 coins, so 3 more are paid. The same 3 go into the day's total, which
    // the page shows as 3/10.
    EXPECT_EQ(St().coins, paid + 3);
    EXPECT_EQ(St().doubleCoinRedeemedCoins, 3);
    EXPECT_TRUE(Logged("Ad successfully watched for double coins, reward user now"));
    PressCloseClip();
    // The offer gives way to its redeemed state, so one session cannot be doubled twice.
    EXPECT_TRUE(Visible("Study Accm UI/AdContainer/AdRedeemed"));
    EXPECT_FALSE(Visible("Study Accm UI/AdContainer/AdAvailable"));
    EXPECT_EQ(TextAt("Study Accm UI/RedeemedCounter"), "3/10");
}

TEST_F(RewardsTest, DoublingStopsAtTenCoinsADay) {
    LaunchUser(R"("doubleCoinRedeemedCoins": 8, "nextDaySavedDateTime": ")" + MidnightTicks("2026-03-14") +
               "\"");
    FinishASession();
    const int paid = St().coins;
    // Makes sure that a video is loaded before the offer is pressed.
    Frames(1);
    PressDouble();
    Ask(R"({"cmd":"ads","clip":"finish"})");
    // The session earned 3, but 8 of the day's 10 are already used, so 10 - 8 = 2 are paid and the
    // total stops at exactly 10.
    EXPECT_EQ(St().coins, paid + 2);
    EXPECT_EQ(St().doubleCoinRedeemedCoins, 10);
    PressCloseClip();
    S().AccmPageHomeButton();
    FinishASession();
    EXPECT_TRUE(Visible("Study Accm UI/AdContainer/AdNotAvailable"));
    EXPECT_FALSE(Visible("Study Accm UI/AdContainer/AdAvailable"));
    // Calls the handler directly, as the offer is no longer on screen. The limit has to hold there
    // too, and no clip may start.
    S().WatchDoubleCoinButton();
    EXPECT_FALSE(Ads().Showing());
}

TEST_F(RewardsTest, AnHonestyPenaltyVideoPaysNothing) {
    LaunchUser(R"("coins": 4)");
    OpenPage();
    Frames(1);
    // The reward type is set before the clip is shown and decides what its end pays. This one
    // stands for a penalty, so coins and uses stay as they were.
    S().SetAdRewardType("honestyModeAd");
    ASSERT_TRUE(Ads().IsLoaded());
    Ads().Show();
    Ask(R"({"cmd":"ads","clip":"finish"})");
    EXPECT_EQ(St().coins, 4);
    EXPECT_EQ(St().dailyLuckRewardUsesLeft, 5);
    // The end of a penalty clip still goes through the common saving step. The line below is the
    // start that both reward messages share, so neither reward was paid.
    EXPECT_TRUE(Logged("Saving decremented uses or doubleCoinRedeemedCoins"));
    EXPECT_FALSE(Logged("Ad successfully watched"));
}

TEST_F(RewardsTest, EachOneTimeRewardPaysOnceAndOpensItsLink) {
    struct Case {
        void (Script::*op)();
        const char* button;
        bool State::*flag;
        int coins;
        const char* message;
        const char* link;
    };
    // The order is the page's own from top to bottom, since each case expects its button to be the
    // topmost one left. The four follows pay 5 and the video pays 20, so 100 coins end as 140.
    const std::vector<Case> cases = {
        {&Script::FollowTwitterForIncentive, "FollowTwitter", &State::followedTwitter, 5,
         "Saving followed twitter bool to: True", "https://vantorel.example/go/twitter"},
        {&Script::FollowInstagramForIncentive, "FollowInsta", &State::followedInstagram, 5,
         "Saving followed instagram bool to: True", "https://vantorel.example/go/instagram"},
        {&Script::FollowYoutubeForIncentive, "FollowYoutube", &State::followedYoutube, 5,
         "Saving followed youtube bool to: True", "https://vantorel.example/go/youtube"},
        {&Script::FollowDiscordForIncentive, "FollowDiscord", &State::followedDiscord, 5,
         "Saving followed discord bool to: True", "https://vantorel.example/go/discord"},
        {&Script::WatchQuilletVideoForIncentive, "WatchQuillet", &State::watchQuilletVideo, 20,
         "Saving watchQuilletVideo bool to: True", "https://vantorel.example/go/quillet-video"},
    };
    LaunchUser(R"("coins": 100)");
    OpenPage();
    int coins = 100;
    std::size_t links = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The rewards still to take sit one under another from the top.
        EXPECT_FLOAT_EQ(Ui(std::string("AdpageUI/") + c.button).LocalPosition().y, -110);
        Ui(std::string("AdpageUI/") + c.button).GetComponent<vt::Button>()->Press();
        coins += c.coins;
        EXPECT_EQ(St().coins, coins);
        EXPECT_TRUE(St().*c.flag);
        EXPECT_TRUE(Logged(c.message));
        EXPECT_FALSE(Visible(std::string("AdpageUI/") + c.button));
        EXPECT_EQ(TextAt("AdpageUI/adcoinmoneytext"), std::to_string(coins));
        // Held by reference, so the size checked after the second call includes a link that call
        // might have opened.
        const auto& history = app->Platform().links->History();
        ASSERT_EQ(history.size(), ++links);
        EXPECT_EQ(history.back().target, c.link);
        (S().*c.op)();
        // The second call goes past the hidden button. The saved flag must stop it, with no coins
        // paid and no link opened.
        EXPECT_EQ(St().coins, coins);
        EXPECT_EQ(history.size(), links);
    }
    EXPECT_TRUE(Visible("AdpageUI/AllCollected"));
    // Taken rewards stay hidden the next time the page opens.
    Relaunch();
    OpenPage();
    for (const Case& c : cases) EXPECT_FALSE(Visible(std::string("AdpageUI/") + c.button));
}

TEST_F(RewardsTest, TheCoinWellTakesOnlyAnAmountTheUserHas) {
    LaunchUser(R"("coins": 3)");
    ShopManagerScript::Instance()->SettingsButton();
    Ui("Settings UI/Panel/DonateCoinsUIOpen(true)").GetComponent<vt::Button>()->Press();
    ASSERT_TRUE(Visible("CoinWellUI"));
    EXPECT_FALSE(Visible("Settings UI"));
    auto* field = Ui("CoinWellUI/InputField").GetComponent<vt::InputField>();
    // 5 is more than the 3 coins held, 0 and -2 are not positive, and the last value does not fit
    // a 32-bit int. "2x" must be refused as a whole, not read as 2, an amount the user does have.
    for (const char* refused : {"5", "0", "-2", "", "abc", "2x", "99999999999"}) {
        SCOPED_TRACE(refused);
        field->SetText(refused);
        S().DonateCoinsConfirm();
        EXPECT_EQ(St().coins, 3);
        EXPECT_TRUE(Visible("CoinWellUI"));
        // Each refusal leaves the page open and tells the user something.
        EXPECT_FALSE(TextAt("CoinWellUI/Message").empty());
    }
    EXPECT_TRUE(Logged("Most likely coins is empty string or less than 0"));
    // Giving away the whole balance is allowed: 3 - 3 = 0. The amount is saved as an addition of
    // -3.
    field->SetText("3");
    Ui("CoinWellUI/DonateCoinsConfirm").GetComponent<vt::Button>()->Press();
    EXPECT_EQ(St().coins, 0);
    EXPECT_TRUE(Logged("Saving added coins: -3"));
    EXPECT_EQ(TextAt("Menu UI/MenuCoinText"), "0");
    EXPECT_FALSE(Visible("CoinWellUI"));
    EXPECT_TRUE(Visible("Settings UI"));
}

}  // namespace
}  // namespace vantorel
