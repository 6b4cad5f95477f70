/*
 * Puts the bunny, its buddies and its name into many states and compares what the scene shows with
 * tables or short timed scripts. The colour and face tests apply a state with Look and read it
 * back through Drawn, Shown and ColourOf, comparing sets of part names so that a part left on
 * fails just as a missing one does. The timing tests set a countdown or start a session, advance
 * the app with Frames, and sample the scene on both sides of the expected moment. Cases within one
 * test share one bunny, so each starts from what the last one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "bunny/BuddyBehavior.h"
#include "bunny/BunnyLook.h"
#include "bunny/bunny_fixture.h"
#include "platform/engine/Controls.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

using testing::SameColour;
using BunnyTest = testing::BunnyFixture;
using Parts = std::set<std::string>;

// The colour test looks for effects by these names alone, so an effect missing from this list
// could stay on unnoticed.
const std::vector<std::string> kEffects = {"GemSparkleEffect", "SparkleEffect", "DiamondBunAura",
                                           "CosmicSkinAura",   "BlackOpalAura", "EmeraldAura"};

// Keeps the names that start with the prefix: rfind from position 0 can match only at the very
// start, so "Patterns/Shine" passes for "Patterns/" and "Fill" does not.
Parts Only(const Parts& all, const std::string& prefix) {
    Parts out;
    for (auto& p : all)
        if (p.rfind(prefix, 0) == 0) out.insert(p);
    return out;
}

// ---------------------------------------------------------------- colours

struct ColourCase {
    std::string colour;
    // Channels from 0 to 255, expected on both fill parts even where the body is hidden.
    int r, g, b;
    std::string normal, mirrored;  // the pattern picture drawn in each pose
    // When set, neither Fill nor FlippedFill may be drawn, and the pattern picture stands in for
    // the body.
    bool bodyHidden;
    Parts effects;
};

// The empty colour is the default bunny, and its grey 175 is also the fill expected under the
// diamond, cosmic and month skins, which hide it. The cosmic skin names the same picture for both
// poses.
std::vector<ColourCase> ColourCases() {
    std::vector<ColourCase> cases = {
        {"", 175, 175, 175, "", "", false, {}},
        {"whiteBun", 243, 243, 243, "", "", false, {}},
        {"blackBun", 77, 77, 77, "", "", false, {}},
        {"brownBun", 154, 89, 54, "", "", false, {}},
        {"orangeBun", 255, 154, 37, "", "", false, {}},
        {"yellowBun", 248, 255, 139, "", "", false, {}},
        {"greenBun", 176, 255, 163, "", "", false, {}},
        {"cyanBun", 144, 255, 247, "", "", false, {}},
        {"blueBun", 160, 206, 255, "", "", false, {}},
        {"purpleBun", 177, 163, 255, "", "", false, {}},
        {"pinkBun", 255, 199, 249, "", "", false, {}},
        {"redBun", 255, 136, 136, "", "", false, {}},
        {"sandySkin", 240, 207, 164, "", "", false, {}},
        {"spotsBun", 249, 249, 238, "Patterns/Spots", "Patterns/FlippedSpots", false, {}},
        {"emeraldBun", 174, 174, 174, "Patterns/Emerald", "Patterns/EmeraldFlipped", false, {"EmeraldAura"}},
        {"goldBun", 255, 222, 0, "Patterns/Shine", "Patterns/ShineFlipped", false, {"SparkleEffect"}},
        {"diamondBun",
         175,
         175,
         175,
         "Patterns/diamondBun/normal",
         "Patterns/diamondBun/flipped",
         true,
         {"SparkleEffect", "DiamondBunAura"}},
        {"blackopalBun", 0, 0, 0, "Patterns/Opal", "Patterns/OpalFlipped", true, {"BlackOpalAura"}},
        {"cosmicSkin", 175, 175, 175, "Patterns/cosmicSkin", "Patterns/cosmicSkin", true, {"CosmicSkinAura"}},
        // Not a colour of the store: drawn as the default bunny.
        {"notABunnyColour", 175, 175, 175, "", "", false, {}},
    };
    for (const char* month : {"january", "february", "march", "april", "may", "june", "july", "august",
                              "september", "october", "november", "december"}) {
        // "january" gives "januarySkin" with the pictures "Patterns/januarySkin/normal" and
        // "Patterns/januarySkin/flipped". The twelve months bring the table to 32 cases.
        std::string skin = std::string(month) + "Skin";
        cases.push_back({skin,
                         175,
                         175,
                         175,
                         "Patterns/" + skin + "/normal",
                         "Patterns/" + skin + "/flipped",
                         true,
                         {"GemSparkleEffect"}});
    }
    return cases;
}

// Runs 32 colours in three actions, 96 looks, one on top of the other. A pattern or effect that
// the previous colour failed to switch off therefore shows up as an extra name in the next
// comparison.
TEST_F(BunnyTest, EveryColourDrawsItsFillPatternAndEffectsInBothPoses) {
    for (const ColourCase& c : ColourCases()) {
        for (const char* action : {"", "study1", "study2"}) {
            SCOPED_TRACE(c.colour + " in \"" + action + "\"");
            Look(c.colour, "happy", action);
            const bool mirrored = std::string(action) == "study2";
            // Both fills are checked in both poses, since the tint must not depend on which of the
            // two is drawn at the moment.
            EXPECT_TRUE(SameColour(ColourOf("Fill"), Rgb(c.r, c.g, c.b)));
            EXPECT_TRUE(SameColour(ColourOf("FlippedFill"), Rgb(c.r, c.g, c.b)));
            Parts drawn = Drawn();
            // At most one fill is drawn: the plain one in "" and "study1", the flipped one in
            // "study2", and neither when the pattern hides the body.
            EXPECT_EQ(drawn.count("Fill"), !c.bodyHidden && !mirrored ? 1u : 0u);
            EXPECT_EQ(drawn.count("FlippedFill"), !c.bodyHidden && mirrored ? 1u : 0u);
            const std::string& pattern = mirrored ? c.mirrored : c.normal;
            // The whole set is compared, so a colour with a pattern must draw that one picture,
            // and a colour without one must draw nothing under "Patterns/".
            EXPECT_EQ(Only(drawn, "Patterns/"), pattern.empty() ? Parts{} : Parts{pattern});
            Parts effects;
            for (auto& e : kEffects)
                if (Bunny().Require(e).ActiveSelf()) effects.insert(e);
            EXPECT_EQ(effects, c.effects);
            vt::Color eyes = c.colour == "blackopalBun" ? Rgb(133, 96, 255) : Rgb(0, 0, 0);
            for (const char* eye :
                 {"EyeExpressions/Open", "EyeExpressions/Closed", "EyeExpressions/SuperHappy"})
                EXPECT_TRUE(SameColour(ColourOf(eye), eyes)) << eye;
        }
    }
}

TEST_F(BunnyTest, CosmicSkinInTheMirroredStudyPoseKeepsItsOutlineAndShowsNoFill) {
    Look("cosmicSkin", "happy", "study2");
    Parts drawn = Drawn();
    EXPECT_FALSE(drawn.count("Fill"));
    EXPECT_FALSE(drawn.count("FlippedFill"));
    EXPECT_TRUE(drawn.count("Outline"));
    // Other colours swap to FlippedOutline in this pose; this skin has no second picture, so its
    // usual outline has to stay and be mirrored by a negative x scale.
    EXPECT_FALSE(drawn.count("FlippedOutline"));
    EXPECT_TRUE(drawn.count("Patterns/cosmicSkin"));
    // The one picture turns with the body, as does the outline it keeps.
    EXPECT_LT(Bunny().Require("Patterns/cosmicSkin").LocalScale().x, 0);
    EXPECT_LT(Bunny().Require("Outline").LocalScale().x, 0);
}

TEST_F(BunnyTest, GoldKeepsItsFillUnderTheShine) {
    // Each tuple holds the action, the fill that must stay visible and the one pattern drawn over
    // it. Unlike the diamond skin, gold relies on the fill for its colour, so hiding the body here
    // would lose the yellow.
    for (auto [action, fill, shine] :
         {std::tuple{"", "Fill", "Patterns/Shine"}, std::tuple{"study1", "Fill", "Patterns/Shine"},
          std::tuple{"study2", "FlippedFill", "Patterns/ShineFlipped"}}) {
        SCOPED_TRACE(action);
        Look("goldBun", "superhappy", action);
        Parts drawn = Drawn();
        EXPECT_TRUE(drawn.count(fill));
        EXPECT_TRUE(SameColour(ColourOf(fill), Rgb(255, 222, 0)));
        EXPECT_EQ(Only(drawn, "Patterns/"), Parts{shine});
        EXPECT_TRUE(Bunny().Require("SparkleEffect").ActiveSelf());
    }
}

TEST_F(BunnyTest, WearingAColourAndTakingItOffRestoresTheDefaultBunny) {
    // Taken before anything is worn, as the state that taking the colour off must bring back.
    Parts before = Drawn();
    vt::Color fillBefore = ColourOf("Fill");
    St().ownedItems.push_back({});
    St().ownedItems.back().name = "diamondBun";
    St().ownedItems.back().category = "buncolor";
    ShopManagerScript& shop = *ShopManagerScript::Instance();
    // AddToRoom and RemoveFromRoom take no argument, so the item they act on has to be named here
    // first; the same choice serves both calls.
    Session().recentStoreItemClicked = "diamondBun";
    shop.AddToRoom();
    EXPECT_EQ(S().Bunny().bunnyColorState, "diamondBun");
    EXPECT_NE(Drawn(), before);
    EXPECT_FALSE(IsDrawn("Fill"));
    shop.RemoveFromRoom();
    EXPECT_EQ(S().Bunny().bunnyColorState, "");
    // Comparing the full set catches both a part that did not come back and one the diamond skin
    // left behind.
    EXPECT_EQ(Drawn(), before);
    EXPECT_TRUE(SameColour(ColourOf("Fill"), fillBefore));
    for (auto& e : kEffects) EXPECT_FALSE(Bunny().Require(e).ActiveSelf()) << e;
}

// ---------------------------------------------------------------- faces and actions

TEST_F(BunnyTest, EmotionAndActionChooseTheFace) {
    struct Face {
        Parts eyes, mouth;
    };
    // The expected eyes and mouth for each emotion when the action does not interfere. Crying
    // needs two mouth parts at once, and "grumpy" shows no face part at all, so its empty sets are
    // real expectations.
    const std::map<std::string, Face> byEmotion = {
        {"superhappy", {{"Open"}, {"SuperHappySmile"}}},
        {"happy", {{"Open"}, {"HappySmile"}}},
        {"", {{"Open"}, {"HappySmile"}}},
        {"neutral", {{"Open"}, {"Neutral"}}},
        {"sad", {{"Open"}, {"Frown"}}},
        {"crying", {{"Closed"}, {"Frown", "Tear"}}},
        {"grumpy", {{}, {}}},
    };
    // Actions that replace the eyes, the mouth or both; the others leave the emotion's face.
    const std::map<std::string, std::pair<std::optional<Parts>, std::optional<Parts>>> byAction = {
        {"", {}},
        {"dance", {}},
        {"blink", {Parts{"Blink"}, std::nullopt}},
        {"study1", {Parts{"Closed"}, Parts{"HappySmile"}}},
        {"study2", {Parts{"Closed"}, Parts{"HappySmile"}}},
        {"munch1", {Parts{"SuperHappy"}, Parts{"SuperHappySmile"}}},
        {"munch2", {Parts{"SuperHappy"}, Parts{"HappySmile"}}},
    };
    for (auto& [emotion, face] : byEmotion) {
        for (auto& [action, over] : byAction) {
            SCOPED_TRACE("\"" + emotion + "\", \"" + action + "\"");
            Look("", emotion, action);
            // A missing override falls back to the emotion's own parts. "crying" with "blink"
            // expects the Blink eyes over Frown and Tear, while "crying" with "munch1" expects
            // SuperHappy and SuperHappySmile, with the tear gone.
            EXPECT_EQ(Shown("EyeExpressions"), over.first.value_or(face.eyes));
            EXPECT_EQ(Shown("MouthExpressions"), over.second.value_or(face.mouth));
            // The names are recorded as given, even "grumpy", which has no face of its own.
            EXPECT_EQ(Session().mostRecentEmotionalState, emotion);
            EXPECT_EQ(Session().mostRecentBunAction, action);
        }
    }
}

TEST_F(BunnyTest, StudyingShowsTheAccessoriesTheBookAndTheRestingPaw) {
    // The closing "" repeats the first case on purpose of order: it follows "study2", so the
    // accessories, the book and the mirroring must all be undone again.
    struct Case {
        const char* action;
        bool studying, mirrored;
    } cases[] = {{"", false, false},      {"blink", false, false}, {"munch1", false, false},
                 {"study1", true, false}, {"study2", true, true},  {"", false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.action);
        // A wave in progress gives way to the study pose.
        Bunny().Require("Hands/Right").SetActive(false);
        Bunny().Require("Hands/RightHandWaveAnimation").SetActive(true);
        Look("", "happy", c.action);
        EXPECT_EQ(Bunny().Require("StudyAccessories").ActiveSelf(), c.studying);
        EXPECT_EQ(Ui("DraggableItems/StudyBook").ActiveSelf(), c.studying);
        // The hands are checked just for the study poses, where the resting paw must replace the
        // wave set up above.
        if (c.studying) {
            EXPECT_TRUE(Bunny().Require("Hands/Right").ActiveSelf());
            EXPECT_FALSE(Bunny().Require("Hands/RightHandWaveAnimation").ActiveSelf());
        }
        Parts drawn = Drawn();
        EXPECT_EQ(drawn.count("Outline"), c.mirrored ? 0u : 1u);
        EXPECT_EQ(drawn.count("FlippedOutline"), c.mirrored ? 1u : 0u);
        // The face turns with the body.
        EXPECT_EQ(Bunny().Require("EyeExpressions").LocalScale().x < 0, c.mirrored);
        EXPECT_EQ(Bunny().Require("MouthExpressions").LocalScale().x < 0, c.mirrored);
        // Both study poses draw the study body; the others the front one.
        EXPECT_EQ(PictureOf("Fill") == "bunny/study_fill", c.studying);
    }
}

TEST_F(BunnyTest, TheTickBlinksTheIdleBunnyButNotTheCryingOne) {
    SetPoints(350);
    // The blink is due at 0.5 s and ends 0.2 s later, at 0.7 s. The samples at 0.4, 0.55 and 0.8 s
    // fall before, during and after it.
    S().Timer().timeToBlink = 0.5f;
    S().Timer().timeToStopBlinking = 0.2f;
    Frames(0.4);
    EXPECT_EQ(Shown("EyeExpressions"), Parts{"Open"});
    Frames(0.15);
    EXPECT_EQ(Shown("EyeExpressions"), Parts{"Blink"});
    EXPECT_EQ(Shown("MouthExpressions"), Parts{"HappySmile"});
    Frames(0.25);
    EXPECT_EQ(Shown("EyeExpressions"), Parts{"Open"});
    // A new wait of at least 3 s is set once the blink is due, and no more than about 0.3 s has
    // run off it by now, hence the lower bound of 2.7.
    EXPECT_GE(S().Timer().timeToBlink, 3 - 0.3f);

    SetPoints(50);
    S().Timer().timeToBlink = 0.5f;
    Frames(2);
    // The countdown stands still while the bunny cries: after 2 s it is still at 0.5, so the
    // closed eyes and the tear are not interrupted.
    EXPECT_FLOAT_EQ(S().Timer().timeToBlink, 0.5f);
    EXPECT_EQ(Shown("EyeExpressions"), Parts{"Closed"});
    EXPECT_EQ(Shown("MouthExpressions"), (Parts{"Frown", "Tear"}));
}

TEST_F(BunnyTest, ASessionTurnsTheStudyingBunnyFromSideToSide) {
    Start(ScriptTimer::COUNTDOWN, 30);
    EXPECT_EQ(Session().mostRecentBunAction, "study1");
    EXPECT_FALSE(Visible("BunnyAnimationTapArea"));
    // Shortens the wait for the next turn, so that 0.55 s contains one turn; two would bring back
    // "study1". It is set again below because the turn starts a new wait.
    S().Timer().stdyAnimIntrvl = 0.5f;
    Frames(0.55);
    EXPECT_EQ(Session().mostRecentBunAction, "study2");
    EXPECT_TRUE(IsDrawn("FlippedFill"));
    EXPECT_TRUE(IsDrawn("StudyAccessories/Glasses"));
    S().Timer().stdyAnimIntrvl = 0.5f;
    Frames(0.55);
    EXPECT_EQ(Session().mostRecentBunAction, "study1");
    EXPECT_TRUE(IsDrawn("Fill"));
    S().StopStudyingButton();
    // The stop takes two steps, the button and then the confirmation, after which the action is
    // empty and the tap area returns.
    S().StopStudyYes();
    Frames(0.1);
    EXPECT_EQ(Session().mostRecentBunAction, "");
    EXPECT_FALSE(Bunny().Require("StudyAccessories").ActiveSelf());
    EXPECT_TRUE(Visible("BunnyAnimationTapArea"));
}

// ---------------------------------------------------------------- waving

TEST_F(BunnyTest, ATapWavesForOneAndAQuarterSecondsCountedFromEachTap) {
    // Tells whether the wave is showing, and on each call also checks that exactly one of the
    // waving and the resting hand is active.
    auto waving = [&] {
        bool up = Bunny().Require("Hands/RightHandWaveAnimation").ActiveSelf();
        EXPECT_NE(up, Bunny().Require("Hands/Right").ActiveSelf());
        return up;
    };
    auto tap = [&] {
        std::string r = Cmd(R"({"cmd":"tap","path":"BunnyAnimationTapArea"})");
        // The reply names the node that received the tap, so a tap caught by something else fails
        // here and not later as a missing wave. The assertion leaves this lambda, not the whole
        // test.
        ASSERT_NE(r.find("\"took\":\"Canvas/UIContainer/BunnyAnimationTapArea\""), std::string::npos) << r;
    };
    EXPECT_FALSE(waving());
    tap();  // the tap itself runs two frames
    EXPECT_TRUE(waving());
    // The two frames of the wave take turns.
    std::set<bool> frameA;
    for (int i = 0; i < 20; ++i) {
        Frames(0.05);
        frameA.insert(Bunny().Require("Hands/RightHandWaveAnimation/a").ActiveSelf());
    }
    // Both values turned up in the 20 samples taken over one second, so the picture was seen on
    // and off.
    EXPECT_EQ(frameA.size(), 2u);
    EXPECT_TRUE(waving());
    tap();  // a second wave, 1.0 s after the first began
    Frames(0.25);
    EXPECT_FALSE(waving());  // the first wave's end, 1.25 s after its tap
    Frames(1.0);
    EXPECT_FALSE(waving());  // the second one's end changes nothing
    tap();
    // With no earlier wave pending, the samples at 1.15 s and 1.30 s enclose the 1.25 s end.
    Frames(1.15);
    EXPECT_TRUE(waving());
    Frames(0.15);
    EXPECT_FALSE(waving());
}

// ---------------------------------------------------------------- buddies

TEST_F(BunnyTest, BuddiesBlinkWhileIdleAndStudyAlongWithTheBunny) {
    vt::Node& buddy = Ui("DraggableItems/buddyPinkLop");
    ASSERT_NE(buddy.GetComponent<BuddyBehavior>(), nullptr);
    buddy.SetActive(true);
    // Collects the active children of Expressions as a set, so two faces showing together match
    // neither {"normal"} nor {"blink"}.
    auto face = [&] {
        Parts shown;
        vt::Node& e = buddy.Require("Expressions");
        for (std::size_t i = 0; i < e.ChildCount(); ++i)
            if (e.Child(i)->ActiveSelf()) shown.insert(e.Child(i)->Name());
        return shown;
    };
    // Blinks come 3 to 4 seconds apart and last 0.1 to 0.2 seconds.
    std::vector<double> blinkStarts;
    double t = 0;
    bool wasBlinking = false;
    for (; t < 9; t += 0.02) {
        app->Frame(0.02f);
        bool blinking = face() == Parts{"blink"};
        // Records the moment a blink begins, not each frame it lasts, by comparing with the frame
        // before.
        if (blinking && !wasBlinking) blinkStarts.push_back(t);
        if (!blinking) {
            EXPECT_EQ(face(), Parts{"normal"}) << t;
        }
        wasBlinking = blinking;
    }
    // Nine seconds hold exactly two blinks: the second starts by 4 + 4.2 = 8.2 s at the latest,
    // and a third no sooner than 3 + 3.1 + 3.1 = 9.2 s. The check also guards the indexing below.
    ASSERT_EQ(blinkStarts.size(), 2u);
    EXPECT_GE(blinkStarts[0], 3 - 0.05);
    EXPECT_LE(blinkStarts[0], 4 + 0.05);
    // Start to start, the gap is one blink plus one wait: 0.1 + 3 = 3.1 s at least and 0.2 + 4 =
    // 4.2 s at most, with 0.05 s allowed for the frame step.
    EXPECT_GE(blinkStarts[1] - blinkStarts[0], 3.1 - 0.05);
    EXPECT_LE(blinkStarts[1] - blinkStarts[0], 4.2 + 0.05);

    Start(ScriptTimer::STOPWATCH, 0);
    Frames(0.05);
    EXPECT_EQ(face(), Parts{"studying"});
    EXPECT_TRUE(buddy.Require("studyBook").ActiveSelf());
    EXPECT_FALSE(buddy.GetComponent<BuddyBehavior>()->BlinkLoopRunning());
    // Far longer than the longest wait of 4 s, so a blink loop still running would have changed
    // the face.
    Frames(10);
    EXPECT_EQ(face(), Parts{"studying"});
    S().StopStudyYes();
    Frames(2.9);
    EXPECT_EQ(face(), Parts{"studying"});  // until the first blink of the new loop
    // 4.3 s after the stop, the first wait of at most 4 s is over, so the studying face and the
    // book must be gone.
    Frames(1.4);
    EXPECT_FALSE(buddy.Require("studyBook").ActiveSelf());
    EXPECT_TRUE(face() == Parts{"normal"} || face() == Parts{"blink"});
}

TEST_F(BunnyTest, EveryBuddyBunnyGetsItsExpressions) {
    int buddies = 0;
    for (const char* colour : {"Brown", "White", "Gray", "Black", "Orange", "Pink"})
        for (const char* ears : {"Lop", "Normal"}) {
            vt::Node* buddy = Ui("DraggableItems").FindChild(std::string("buddy") + colour + ears);
            // A buddy may sit in either container, so the second is searched when the first has no
            // child of that name, such as "buddyPinkLop".
            if (!buddy) buddy = Ui("DraggableItemsBehindBun").FindChild(std::string("buddy") + colour + ears);
            ASSERT_NE(buddy, nullptr) << colour << ears;
            EXPECT_NE(buddy->GetComponent<BuddyBehavior>(), nullptr);
            for (const char* part :
                 {"Expressions/normal", "Expressions/blink", "Expressions/studying", "studyBook"})
                EXPECT_NE(buddy->Find(part), nullptr) << colour << ears << " " << part;
            ++buddies;
        }
    EXPECT_EQ(buddies, 12);
}

// ---------------------------------------------------------------- the name

TEST_F(BunnyTest, TheNameIsEditedShownAndHiddenFromTheSettings) {
    // The settings are opened first because the commands below act on controls inside that panel.
    ShopManagerScript::Instance()->SettingsButton();
    struct Step {
        const char* command;
        const char* stored;
        // Expected both of the stored toggle and of the BunnyName node's own active flag.
        bool shownFlag;
        const char* text;
        // The plate follows the text, not the toggle: with the name hidden it stays switched on
        // under its inactive parent, and an empty name switches it off while BunnyName stays
        // active.
        bool plate;
        const char* logged;
    } steps[] = {
        {R"({"cmd":"type","path":"Settings UI/Panel/bunnyNameInputField","text":"Clover"})", "Clover", true,
         "Clover", true, "[Saving bunny name: Clover]"},
        {R"({"cmd":"set","path":"Settings UI/Panel/bunnyToggle","value":false})", "Clover", false, "Clover",
         true, "[Saving bunny name toggle: False]"},
        {R"({"cmd":"set","path":"Settings UI/Panel/bunnyToggle","value":true})", "Clover", true, "Clover",
         true, "[Saving bunny name toggle: True]"},
        {R"({"cmd":"type","path":"Settings UI/Panel/bunnyNameInputField","text":""})", "", true, "", false,
         "[Saving bunny name: ]"},
    };
    // The steps build on each other: the two toggle steps expect "Clover" still stored from the
    // first.
    for (auto& s : steps) {
        SCOPED_TRACE(s.command);
        ASSERT_NE(Cmd(s.command).find("\"ok\":true"), std::string::npos);
        // The placeholder keeps a name that was never stored apart from one stored as empty, which
        // is what the last step expects.
        EXPECT_EQ(St().bunnyName.value_or("<absent>"), s.stored);
        EXPECT_EQ(St().bunnyNameToggle, s.shownFlag);
        EXPECT_EQ(Ui("Menu UI/BunnyName").ActiveSelf(), s.shownFlag);
        EXPECT_EQ(TextAt("Menu UI/BunnyName/BunnyNameText"), s.text);
        EXPECT_EQ(Ui("Menu UI/BunnyName/Plate").ActiveSelf(), s.plate);
        EXPECT_TRUE(Logged(s.logged));
    }
}

// ---------------------------------------------------------------- bad input

TEST_F(BunnyTest, AMissingPartIsLoggedAndTheRestOfTheAppGoesOn) {
    // Gold in the front pose needs this picture, so the next look runs into the missing part.
    Bunny().Require("Patterns/Shine").Destroy();
    Frames(0.02);
    Look("goldBun", "happy", "");
    EXPECT_TRUE(Logged("Set Bun Appearance catched: "));
    // The emotion is still recorded although the look failed, and the next look, which needs no
    // pattern, must change the face as usual.
    EXPECT_EQ(Session().mostRecentEmotionalState, "happy");
    Look("", "sad", "");
    EXPECT_EQ(Shown("MouthExpressions"), Parts{"Frown"});
}

}  // namespace
}  // namespace vantorel
