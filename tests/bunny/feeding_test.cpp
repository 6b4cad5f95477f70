// Feeding the bunny: the carrot dragged onto its mouth, the rewards page without carrots, the munch.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bunny/feeding_fixture.h"
#include "platform/engine/World.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

using FeedingTest = testing::FeedingFixture;
using testing::Change;

// Gives bare members without braces, since LaunchWith puts them inside the state object. A float
// is written with six decimals, so 120 becomes 120.000000, which is still a valid JSON number.
std::string Members(int carrots, float points) {
    return R"("carrots": )" + std::to_string(carrots) + R"(, "hmPoints": )" + std::to_string(points);
}

TEST_F(FeedingTest, WithoutCarrotsTheCarrotOpensTheRewardsPageAndSpendsNothing) {
    // A count below zero must act like zero, and neither may be changed by the attempt.
    for (int carrots : {0, -3}) {
        SCOPED_TRACE(carrots);
        LaunchWith(Members(carrots, 120));
        vt::Vec3 rest = Carrot().LocalPosition();
        // Compared after the drop as whole text, so a change to any stored member would show, not
        // just to the carrots or points.
        std::string storedBefore = app->Prefs().GetString("STATE");
        EXPECT_FALSE(Visible("AdpageUI"));

        vt::Vec2 from = Carrot().ScreenPosition();
        Down(0, from);
        Slide(0, from, Mouth());
        // The page opens as the carrot reaches the mouth, with the finger still down.
        EXPECT_TRUE(Visible("AdpageUI"));
        // Opening the page ends the drag and sends the carrot home. The lift that follows then has
        // nothing to let go of.
        EXPECT_FALSE(CarrotScript().dragging);
        EXPECT_EQ(Carrot().LocalPosition(), rest);
        Up(0, Mouth());

        EXPECT_EQ(St().carrots, carrots);
        EXPECT_FLOAT_EQ(St().hmPoints, 120);
        EXPECT_EQ(app->Prefs().GetString("STATE"), storedBefore);
        EXPECT_TRUE(Watch(2).empty()) << "no munch";
        EXPECT_TRUE(std::find(app->Audio().played.begin(), app->Audio().played.end(), "carrot") ==
                    app->Audio().played.end());
        // The page shows the count as it is, so the second case must read -3 and not 0.
        EXPECT_EQ(TextAt("AdpageUI/adbillmoneytext"), std::to_string(carrots));

        ASSERT_TRUE(Press("AdpageUI/Panel/AdPageHomeButton"));
        EXPECT_FALSE(Visible("AdpageUI"));
    }
}

TEST_F(FeedingTest, ACarrotOnTheMouthIsEatenOnceWithAMunch) {
    // A carrot adds 50 points up to a ceiling of 500, so 480 becomes 500 and not 530. The first
    // case spends the last carrot, which must still feed and not open the rewards page.
    struct Case {
        int carrots;
        float points, pointsAfter;
    } cases[] = {{1, 100, 150}, {5, 300, 350}, {2, 480, 500}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.carrots);
        LaunchWith(Members(c.carrots, c.points));
        vt::Vec3 rest = Carrot().LocalPosition();
        MarkLog();
        // Drops the sounds of the start, so the count below belongs to this bite.
        app->Audio().played.clear();

        vt::Vec2 from = Carrot().ScreenPosition();
        Down(0, from);
        Slide(0, from, Mouth());
        EXPECT_EQ(Carrot().LocalPosition(), rest) << "eaten on arrival, the finger still down";
        // Wiggling the finger over the mouth does not feed a second carrot.
        Slide(0, Mouth(), Mouth() + vt::Vec2{30, 20}, 4);
        // The bite has ended the drag, so coming back over the mouth with the same finger moves no
        // carrot. Another one takes a new touch.
        Slide(0, Mouth() + vt::Vec2{30, 20}, Mouth(), 4);
        EXPECT_EQ(Carrot().LocalPosition(), rest);

        EXPECT_EQ(St().carrots, c.carrots - 1);
        EXPECT_FLOAT_EQ(St().hmPoints, c.pointsAfter);
        // The finger is still down here, so the bite itself must have saved and not the lift.
        EXPECT_EQ(Stored().carrots, c.carrots - 1);
        EXPECT_FLOAT_EQ(Stored().hmPoints, c.pointsAfter);
        EXPECT_EQ(LoggedCount("[Saving added carrots: -1]"), 1);
        EXPECT_EQ(TextAt("Menu UI/HappyMeterUI/CarrotCurrencyText"), std::to_string(c.carrots - 1));
        EXPECT_EQ(std::count(app->Audio().played.begin(), app->Audio().played.end(), "carrot"), 1);
        EXPECT_FALSE(Visible("AdpageUI"));
        Up(0, Mouth());
    }
}

TEST_F(FeedingTest, TheMunchAlternatesFacesForASecondAndAHalf) {
    LaunchWith(Members(3, 420));
    // Calling the notice directly starts the bite at time zero of the watch. A real drag would run
    // frames after the bite began and shift all the times.
    CarrotScript().dragging = true;  // as if held, so that the area's notice feeds it
    // Entering the area starts the bite at once; the faces follow on frame time.
    CarrotScript().OnTriggerEnter(*Ui("BunnyEatingArea").GetComponent<vt::Collider2D>());
    std::vector<Change> expected = {
        {0.3, "munch1"}, {0.6, "munch2"}, {0.9, "munch1"}, {1.2, "munch2"}, {1.5, ""}};
    // Watching for 2.5 seconds leaves a full second after the bite, in which a late change of face
    // would be caught.
    EXPECT_EQ(Watch(2.5), expected);
    EXPECT_EQ(Session().mostRecentEmotionalState, "superhappy");

    // The munch faces themselves: super-happy eyes with the big and the small smile.
    S().SetBunAppearance(Session().mostRecentEmotionalState, "munch1");
    EXPECT_TRUE(Ui("Bunny/EyeExpressions/SuperHappy").ActiveSelf());
    EXPECT_TRUE(Ui("Bunny/MouthExpressions/SuperHappySmile").ActiveSelf());
    S().SetBunAppearance(Session().mostRecentEmotionalState, "");
}

TEST_F(FeedingTest, OverlappingBitesEndWithTheLastOne) {
    LaunchWith(Members(3, 200));
    auto& area = *Ui("BunnyEatingArea").GetComponent<vt::Collider2D>();
    CarrotScript().dragging = true;
    CarrotScript().OnTriggerEnter(area);
    EXPECT_EQ(Watch(0.5), (std::vector<Change>{{0.3, "munch1"}}));
    // The first bite cleared the flag, and without it the area's notice would not feed.
    CarrotScript().dragging = true;
    CarrotScript().OnTriggerEnter(area);
    // Both bites set their faces in turn; the first one's end is only a pause in the second.
    std::vector<Change> expected = {{0.6, "munch2"}, {0.8, "munch1"}, {1.1, "munch2"}, {1.4, "munch1"},
                                    {1.5, ""},       {1.7, "munch2"}, {2.0, ""}};
    // The watch starts at 0.5 to stay on the first bite's clock. The second bite sets munch1 at
    // 0.8, munch2 at 1.1, munch1 at 1.4, munch2 at 1.7 and ends at 2.0. The first one's munch1 at
    // 0.9 and munch2 at 1.2 change nothing, so they are not listed, but its end at 1.5 clears the
    // face until 1.7.
    EXPECT_EQ(Watch(2.5, 0.5), expected);
    EXPECT_EQ(St().carrots, 1);
    EXPECT_FLOAT_EQ(St().hmPoints, 300);
}

TEST_F(FeedingTest, ACarrotLetGoElsewhereGoesBackWithoutEffect) {
    LaunchWith(Members(4, 250));
    // The coin counter matters most here: entering a trigger area is not enough, it has to be the
    // one where the bunny eats.
    struct Case {
        const char* where;
        vt::Vec2 point;
    } cases[] = {
        {"the room", {120, 900}},
        {"the bunny's ears", {375, 860}},
        {"the coin counter, a trigger area of its own", Ui("Menu UI/MenuCoinImage").ScreenPosition()},
        {"where it lay", Carrot().ScreenPosition()},
    };
    // The way round the bunny's right side never crosses its mouth.
    constexpr vt::Vec2 kAround{690, 1000};
    vt::Vec3 rest = Carrot().LocalPosition();
    std::string storedBefore = app->Prefs().GetString("STATE");
    for (auto& c : cases) {
        SCOPED_TRACE(c.where);
        vt::Vec2 from = Carrot().ScreenPosition();
        Down(0, from);
        EXPECT_TRUE(CarrotScript().dragging);
        // A straight slide could cross the mouth and feed on the way, so each drag takes the
        // detour first.
        Slide(0, from, kAround);
        Slide(0, kAround, c.point);
        EXPECT_EQ(Carrot().ScreenPosition(), c.point) << "follows the finger";
        Up(0, c.point);
        EXPECT_FALSE(CarrotScript().dragging);
        EXPECT_EQ(Carrot().LocalPosition(), rest);
        EXPECT_TRUE(Watch(1).empty());
    }
    EXPECT_EQ(St().carrots, 4);
    EXPECT_FLOAT_EQ(St().hmPoints, 250);
    // Checked once after all the drops, so none of them may have saved anything.
    EXPECT_EQ(app->Prefs().GetString("STATE"), storedBefore);
    EXPECT_FALSE(Visible("AdpageUI"));
}

TEST_F(FeedingTest, WhileASessionRunsTheCarrotCannotBeTaken) {
    LaunchWith(Members(2, 250));
    vt::Vec3 rest = Carrot().LocalPosition();
    S().StartStudyButton();
    ASSERT_TRUE(S().Timer().timerStarted);
    Down(0, Carrot().ScreenPosition());
    // The carrot has not followed the finger, so reading its place again still gives the starting
    // point.
    Slide(0, Carrot().ScreenPosition(), Mouth());
    Up(0, Mouth());
    EXPECT_EQ(Carrot().LocalPosition(), rest);
    EXPECT_EQ(St().carrots, 2);

    S().StopStudyingButton();
    S().StopStudyYes();
    // The session's end is checked after two more frames, and the carrot is tried again only once
    // the timer has stopped.
    Frames(2);
    ASSERT_FALSE(S().Timer().timerStarted);
    Ui("Study Accm UI").SetActive(false);
    DropCarrotAt(Mouth());
    EXPECT_EQ(St().carrots, 1) << "usable again once the session is over";
}

TEST_F(FeedingTest, ASessionStartedDuringABiteKeepsItsStudyPose) {
    LaunchWith(Members(2, 250));
    DropCarrotAt(Mouth());
    ASSERT_EQ(St().carrots, 1);
    Watch(0.4);  // into the bite
    // The bite began somewhere during the slide, so its exact age is not known and either face is
    // accepted.
    ASSERT_TRUE(Session().mostRecentBunAction == "munch1" || Session().mostRecentBunAction == "munch2");
    S().StartStudyButton();
    ASSERT_TRUE(S().Timer().timerStarted);
    // Longer than the whole bite of 1.5 seconds, so each face it still had to set, and its final
    // clearing, would have come by now and replaced the study pose.
    Watch(2);
    EXPECT_TRUE(Session().mostRecentBunAction == "study1" || Session().mostRecentBunAction == "study2")
        << Session().mostRecentBunAction;
}

}  // namespace
}  // namespace vantorel
