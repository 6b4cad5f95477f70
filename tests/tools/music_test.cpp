// The music player as a person uses it: the rows, buying, previews, playing on elsewhere in the app.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "music_fixture.h"
#include "platform/services/Links.h"
#include "session/ScriptTimer.h"
#include "store/ShopManagerScript.h"
#include "tools/MusicCatalogue.h"

namespace vantorel {
namespace {

using MusicTest = testing::MusicFixture;
using testing::kRows;

// The two titles the app gives to everyone, in the order it adds them to an empty ownership text.
// The tests launch with a chosen saved state, open the player through the menu, press the rows'
// buttons and compare three things: the player's status, the buttons shown and the saved state.
// Time passes only through Frames, so a playing position is the number of frames times their
// length. The groups follow a track's life: the list and its ownership text, buying, previews of
// tracks not owned, playing on elsewhere, and finally links and loading failures.
constexpr const char* kFreeTracks = "Lo-fi Beats Mix,Clock Ticking Sound";

// ---------------------------------------------------------------- the screen

TEST_F(MusicTest, FirstOpeningRecordsTheFreeTracksAndBuildsEveryRow) {
    LaunchWith("");
    MarkLog();
    OpenMusic();
    EXPECT_EQ(St().musicOwned, kFreeTracks);
    EXPECT_TRUE(Logged("Saving autocorrected missing free music data"));
    // Fewer tracks are loaded than there are rows: 16 against 23. A row for one of our own
    // releases shows a video link and no play button.
    EXPECT_EQ(Player().TrackCount(), 16);

    const auto& tracks = MusicCatalogue::Get().Tracks();
    ASSERT_EQ(tracks.size(), 23u);
    vt::Node& content = Ui("Music UI/scrollable/content");
    EXPECT_FLOAT_EQ(content.Size().x, 645);
    EXPECT_FLOAT_EQ(content.Size().y, 186 * 23);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const MusicTrack& t = tracks[i];
        SCOPED_TRACE(t.title);
        vt::Node& row = Row(t.title);
        EXPECT_EQ(row.SiblingIndex(), static_cast<int>(i));
        // Rows are 186 apart from -87.4, so row 1 is at -273.4 and the last, row 22, at -4179.4.
        EXPECT_FLOAT_EQ(row.LocalPosition().y, -87.4f - 186 * static_cast<float>(i));
        EXPECT_EQ(row.Require("songName").GetComponent<vt::Text>()->text, t.title);
        EXPECT_EQ(row.Require("artist").GetComponent<vt::Text>()->text,
                  t.credit.empty() ? "" : "By " + t.credit);
        // With no artist line below it, the title moves to the middle of the row.
        if (t.credit.empty()) {
            EXPECT_FLOAT_EQ(row.Require("songName").LocalPosition().y, 0);
        }
        EXPECT_EQ(RowShows(t.title, "soundcloudIcon"), !t.credit.empty());
        bool own = t.kind == MusicTrack::Kind::OwnRelease, free = t.kind == MusicTrack::Kind::Free;
        EXPECT_EQ(RowShows(t.title, "youtube"), own);
        EXPECT_EQ(RowShows(t.title, "playbutton"), !own);
        EXPECT_EQ(RowShows(t.title, "buybutton"), t.kind == MusicTrack::Kind::ForSale);
        EXPECT_EQ(RowShows(t.title, "free"), free);
        // On a new save no row is marked owned; the free tracks carry their own "free" mark
        // instead.
        EXPECT_FALSE(RowShows(t.title, "owned"));
    }
    // The confirmation is the screen's last child, which puts it over the rows it has to cover.
    EXPECT_EQ(Ui("Music UI/buyconfirm").SiblingIndex(), static_cast<int>(Ui("Music UI").ChildCount()) - 1);
    EXPECT_EQ(TextOf("Music UI/MusicCurrencyText"), "0");
}

TEST_F(MusicTest, OpeningRepairsTheFreeTracksInTheOwnershipText) {
    // Missing free titles are added at the end and what was there keeps its order, so "EDM Mix"
    // becomes "EDM Mix,Lo-fi Beats Mix,Clock Ticking Sound". A text that already holds both is
    // left alone.
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"", kFreeTracks},
        {"Clock Ticking Sound", "Clock Ticking Sound,Lo-fi Beats Mix"},
        {"EDM Mix", "EDM Mix,Lo-fi Beats Mix,Clock Ticking Sound"},
        {"Lo-fi Beats Mix,Clock Ticking Sound,EDM Mix", "Lo-fi Beats Mix,Clock Ticking Sound,EDM Mix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        LaunchWith(std::string(R"("musicOwned": ")") + c.before + "\"");
        MarkLog();
        OpenMusic();
        EXPECT_EQ(St().musicOwned, c.after);
        // The repair is logged only when it changed something. Making one side a std::string
        // compares the texts; two plain pointers would compare addresses.
        EXPECT_EQ(Logged("Saving autocorrected missing free music data"), std::string(c.before) != c.after);
        Relaunch();
        EXPECT_EQ(St().musicOwned, c.after);  // saved, not only shown
    }
}

// ---------------------------------------------------------------- buying

TEST_F(MusicTest, BuyingNeedsFiftyCoinsAndMarksTheRowOwned) {
    // The two sides of the price: 49 coins must not even open the question, and 50 is just enough.
    for (int coins : {49, 50}) {
        SCOPED_TRACE(coins);
        LaunchWith("\"coins\": " + std::to_string(coins));
        OpenMusic();
        // Read after opening the screen, so only points from the purchase enter the difference
        // checked below.
        float points = St().hmPoints;
        MarkLog();
        ASSERT_TRUE(PressRow("EDM Mix", "buybutton"));
        if (coins < 50) {
            EXPECT_FALSE(Visible("Music UI/buyconfirm"));
            EXPECT_EQ(St().musicOwned, kFreeTracks);
            continue;
        }
        ASSERT_TRUE(Visible("Music UI/buyconfirm"));
        EXPECT_EQ(TextOf("Music UI/buyconfirm/Panel/TrackName"), "EDM Mix");
        ASSERT_TRUE(Press("Music UI/buyconfirm/Panel/buyConfirm"));
        EXPECT_EQ(St().coins, 0);
        EXPECT_EQ(St().musicOwned, std::string(kFreeTracks) + ",EDM Mix");
        EXPECT_FLOAT_EQ(St().hmPoints, points + 100);
        EXPECT_TRUE(Logged("Saving bought music: EDM Mix"));
        EXPECT_FALSE(Visible("Music UI/buyconfirm"));
        EXPECT_FALSE(RowShows("EDM Mix", "buybutton"));
        EXPECT_TRUE(RowShows("EDM Mix", "owned"));
        EXPECT_EQ(TextOf("Music UI/MusicCurrencyText"), "0");
        // The menu shows its own coin text, which has to follow the purchase although another
        // screen is open.
        EXPECT_EQ(TextOf("Menu UI/MenuCoinText"), "0");
        // Owned now: the row's buy button is gone and its play is no preview.
        ASSERT_TRUE(PressRow("EDM Mix", "playbutton"));
        // 700 frames at 1/60 s are about 11.7 seconds, past the 10 at which a preview would have
        // stopped.
        Frames(700, 1.f / 60.f);
        EXPECT_TRUE(Now().playing);
    }
}

TEST_F(MusicTest, TheConfirmationBuysItsOwnTrackWhateverIsSelectedAfterIt) {
    LaunchWith(R"("coins": 120)");
    OpenMusic();
    ASSERT_TRUE(PressRow("EDM Mix", "buybutton"));
    // The panel is modal: a tap on another row's button lands on the panel's backdrop...
    vt::Vec2 play = Ui(std::string(kRows) + "Chill Bop Mix/playbutton").ScreenPosition();
    // A tap by position goes to whatever lies on top at that point, which is what shows the panel
    // covering the row; the answer names what took it.
    std::string took =
        Cmd(R"({"cmd":"tap","x":)" + std::to_string(play.x) + R"(,"y":)" + std::to_string(play.y) + "}");
    EXPECT_EQ(took.find("Chill Bop Mix"), std::string::npos) << took;
    // ...and even a selection that changes behind it (the media keys) does not change what it buys.
    Music().recentlySelectedMusicItem = "Chill Bop Mix";
    ASSERT_TRUE(Press("Music UI/buyconfirm/Panel/buyConfirm"));
    EXPECT_EQ(St().musicOwned, std::string(kFreeTracks) + ",EDM Mix");
    // One price was taken: 120 - 50 = 70.
    EXPECT_EQ(St().coins, 70);
}

TEST_F(MusicTest, TheConfirmationChecksTheCoinsAgainWhenItIsPressed) {
    LaunchWith(R"("coins": 50)");
    OpenMusic();
    ASSERT_TRUE(PressRow("EDM Mix", "buybutton"));
    // The question was opened with enough coins, and this leaves 40, so a check made only at
    // opening would let the purchase through.
    ShopManagerScript::AddCoins(-10);  // spent while the question was open
    ASSERT_TRUE(Press("Music UI/buyconfirm/Panel/buyConfirm"));
    EXPECT_EQ(St().coins, 40);
    EXPECT_EQ(St().musicOwned, kFreeTracks);
    // The panel stays open to say why nothing was bought, and has to be closed by its own exit
    // button.
    EXPECT_TRUE(Visible("Music UI/buyconfirm/Panel/NotEnoughCoins"));
    ASSERT_TRUE(Press("Music UI/buyconfirm/Panel/exitPrompt"));
    EXPECT_FALSE(Visible("Music UI/buyconfirm"));
    EXPECT_TRUE(RowShows("EDM Mix", "buybutton"));
}

// ---------------------------------------------------------------- previews

TEST_F(MusicTest, APreviewEndsOnceItHasPlayedTenSeconds) {
    // The first list reaches the limit exactly: 20 * 0.5 = 10. The second stands at 9.55 before
    // its last frame and jumps to 10.25, so the end cannot depend on meeting 10 exactly.
    struct Case {
        const char* what;
        std::vector<float> frames;  // the frame times until the counter reaches 10
    } cases[] = {
        {"frames adding up to exactly 10 s", std::vector<float>(20, 0.5f)},
        {"uneven frames passing 10 s", {0.3f, 4.2f, 0.05f, 2.f, 3.f, 0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchWith("");
        OpenMusic();
        ASSERT_TRUE(PressRow("EDM Mix", "playbutton"));
        EXPECT_EQ(Now().file, "edm_mix.ogg");
        EXPECT_TRUE(RowShows("EDM Mix", "pausebutton"));
        for (float dt : c.frames) {
            // Checked before each frame, so a preview that stopped early would fail here.
            ASSERT_TRUE(Now().playing);
            app->Frame(dt);
        }
        EXPECT_GE(app->Session().demoMusicCounter, 10.f);
        app->Frame(1.f / 60.f);  // the first frame after the ten seconds ends it
        EXPECT_FALSE(Now().playing);
        EXPECT_TRUE(RowShows("EDM Mix", "playbutton"));
        EXPECT_FALSE(RowShows("EDM Mix", "pausebutton"));
        // The counter is brought back to exactly 10, even in the case that ran past it.
        EXPECT_FLOAT_EQ(app->Session().demoMusicCounter, 10.f);
    }
}

TEST_F(MusicTest, AnOwnedTrackStartedDuringAPreviewEndsThePreview) {
    LaunchWith("");
    OpenMusic();
    ASSERT_TRUE(PressRow("EDM Mix", "playbutton"));
    // Six seconds of preview are used up. Were the count to go on under the owned track, it would
    // stop four seconds into the 30 that follow.
    Frames(60, 0.1f);
    ASSERT_TRUE(PressRow("Lo-fi Beats Mix", "playbutton"));
    EXPECT_FALSE(RowShows("EDM Mix", "pausebutton"));  // one track at a time
    Frames(300, 0.1f);
    EXPECT_TRUE(Now().playing);
    EXPECT_EQ(Now().file, "lofi_beats_mix.ogg");
    EXPECT_NEAR(Now().position, 30, 0.01);
}

TEST_F(MusicTest, BuyingTheTrackInPreviewLetsItPlayOn) {
    LaunchWith(R"("coins": 50)");
    OpenMusic();
    ASSERT_TRUE(PressRow("EDM Mix", "playbutton"));
    ASSERT_TRUE(PressRow("EDM Mix", "buybutton"));
    ASSERT_TRUE(Press("Music UI/buyconfirm/Panel/buyConfirm"));
    // 15 seconds, so the limit would have been met if buying had not ended the preview's count.
    Frames(150, 0.1f);
    EXPECT_TRUE(Now().playing);
    EXPECT_TRUE(RowShows("EDM Mix", "pausebutton"));
}

// ---------------------------------------------------------------- playing on

TEST_F(MusicTest, LeavingTheScreenKeepsAnOwnedTrackAndEndsAPreview) {
    LaunchWith("");
    OpenMusic();
    ASSERT_TRUE(PressRow("Clock Ticking Sound", "playbutton"));
    ASSERT_TRUE(Press("Music UI/exitButton"));
    EXPECT_FALSE(Visible("Music UI"));
    // These 12 seconds pass with the screen closed, so playback cannot depend on the screen being
    // open.
    Frames(120, 0.1f);
    EXPECT_TRUE(Now().playing);
    EXPECT_NEAR(Now().position, 12, 0.01);

    OpenMusic();
    // The same exit with a track that is not owned: it stops at once, without waiting for its ten
    // seconds.
    ASSERT_TRUE(PressRow("EDM Mix", "playbutton"));
    ASSERT_TRUE(Press("Music UI/exitButton"));
    EXPECT_FALSE(Now().playing);
    OpenMusic();
    EXPECT_TRUE(RowShows("EDM Mix", "playbutton"));  // nothing pretends to play
}

TEST_F(MusicTest, PausingAndPlayingAgainContinuesAndCountsAgain) {
    LaunchWith("");
    OpenMusic();
    float points = St().hmPoints;
    ASSERT_TRUE(PressRow("Lo-fi Beats Mix", "playbutton"));
    Frames(75, 0.1f);
    ASSERT_TRUE(PressRow("Lo-fi Beats Mix", "pausebutton"));
    EXPECT_FALSE(Now().playing);
    EXPECT_TRUE(RowShows("Lo-fi Beats Mix", "playbutton"));
    // Five seconds go by while paused and must not move the position from 7.5.
    Frames(50, 0.1f);
    EXPECT_NEAR(Now().position, 7.5, 0.01);
    ASSERT_TRUE(PressRow("Lo-fi Beats Mix", "playbutton"));
    Frames(10, 0.1f);
    EXPECT_NEAR(Now().position, 8.5, 0.01);
    // Playing after a pause counts as a new play: the counter, the points (2 * 16.67 = 33.34) and
    // the history each record two.
    EXPECT_EQ(St().hmMusicCounter, 2);
    EXPECT_NEAR(St().hmPoints, points + 2 * 16.67f, 1e-3);
    EXPECT_EQ(Player().PlayHistory().size(), 2u);
}

TEST_F(MusicTest, EachTrackKeepsItsPlaceAndLoops) {
    LaunchWith("");
    OpenMusic();
    ASSERT_TRUE(PressRow("Clock Ticking Sound", "playbutton"));  // a 60-second loop
    Frames(50, 1.f);
    ASSERT_TRUE(PressRow("Lo-fi Beats Mix", "playbutton"));
    Frames(20, 1.f);
    ASSERT_TRUE(PressRow("Clock Ticking Sound", "playbutton"));
    // The other track's 20 seconds did not touch this one, which goes on from its own 50.
    EXPECT_NEAR(Now().position, 50, 0.01);
    Frames(15, 1.f);
    // 50 + 15 = 65, which is 5 seconds into the second round of the 60-second loop.
    EXPECT_NEAR(Now().position, 5, 0.01);  // round the end and on
    EXPECT_TRUE(Now().playing);
}

TEST_F(MusicTest, TheBackgroundEndsAPreviewButNotAnOwnedTrack) {
    LaunchWith("");
    OpenMusic();
    ASSERT_TRUE(PressRow("EDM Mix", "playbutton"));
    // Going to the background ends a preview at once, and coming back does not start it again: the
    // row offers play.
    Cmd(R"({"cmd":"pause"})");
    EXPECT_FALSE(Now().playing);
    Cmd(R"({"cmd":"resume"})");
    EXPECT_TRUE(RowShows("EDM Mix", "playbutton"));

    ASSERT_TRUE(PressRow("Clock Ticking Sound", "playbutton"));
    Cmd(R"({"cmd":"pause"})");
    Frames(30, 0.1f);
    EXPECT_TRUE(Now().playing);  // minimised, it plays on
    EXPECT_NEAR(Now().position, 3, 0.01);
    Cmd(R"({"cmd":"resume"})");
}

TEST_F(MusicTest, ATrackPlaysOnThroughAStudySession) {
    LaunchWith("");
    OpenMusic();
    ASSERT_TRUE(PressRow("Clock Ticking Sound", "playbutton"));
    ASSERT_TRUE(Press("Music UI/exitButton"));
    Script::Instance()->StartStudyButton();
    ASSERT_TRUE(Script::Instance()->Timer().timerStarted);
    // 60 seconds of the session, with the music screen closed.
    Frames(600, 0.1f);
    EXPECT_TRUE(Now().playing);
    // The music stays at hand while studying.
    OpenMusic();
    ASSERT_TRUE(PressRow("Clock Ticking Sound", "pausebutton"));
    EXPECT_FALSE(Now().playing);
}

// ---------------------------------------------------------------- links and failures

TEST_F(MusicTest, LinksOpenTheArtistsAndOurReleases) {
    LaunchWith("");
    OpenMusic();
    const MusicCatalogue& c = MusicCatalogue::Get();
    ASSERT_TRUE(PressRow("EDM Mix", "soundcloudIcon"));
    // This title may hold characters a path cannot, in which case PressRow taps the button where
    // it is on the screen.
    ASSERT_TRUE(PressRow(c.Tracks()[4].title, "youtube"));
    const auto& opened = app->Platform().links->History();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].target, c.Find("EDM Mix")->link);
    EXPECT_EQ(opened[1].target, c.Tracks()[4].link);
    // This row offers no artist link, so the press has to be refused.
    EXPECT_FALSE(Ok(Cmd(std::string(R"({"cmd":"press","path":")") + kRows +
                        "Crackling Fire (Ambient)/soundcloudIcon\"}")));
}

TEST_F(MusicTest, ATrackThatCannotBeLoadedOnlyResetsTheButtons) {
    namespace fs = std::filesystem;
    // A copy of the assets is made beside the data folder, with links in place of the files, and
    // must be ready before the launch that loads the tracks.
    assetDir = dataDir.parent_path() / (dataDir.filename().string() + "-assets");
    const fs::path shipped = VT_ASSET_DIR;
    // The music folder is a real one, not a link, so that one file in it can differ from the
    // shipped set.
    fs::create_directories(assetDir / "music");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "music")
            fs::create_directory_symlink(entry.path(), assetDir / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "music"))
        if (entry.path().filename() != "edm_mix.ogg")
            fs::create_symlink(entry.path(), assetDir / "music" / entry.path().filename());
    // The shipped file was left out of the links above, so this makes a new file; writing through
    // a link would overwrite the shipped track.
    std::ofstream(assetDir / "music" / "edm_mix.ogg") << "not a track";

    LaunchWith("");
    OpenMusic();
    EXPECT_TRUE(Logged("Failed to load: "));
    // One bad file costs only its own track: 16 - 1 = 15.
    EXPECT_EQ(Player().TrackCount(), 15);
    // A good track is started first, to show that pressing the broken one stops it and sets both
    // rows back to play.
    ASSERT_TRUE(PressRow("Clock Ticking Sound", "playbutton"));
    ASSERT_TRUE(PressRow("EDM Mix", "playbutton"));
    EXPECT_FALSE(Now().playing);
    EXPECT_TRUE(RowShows("EDM Mix", "playbutton"));
    EXPECT_TRUE(RowShows("Clock Ticking Sound", "playbutton"));
    // Only the track that really started is counted.
    EXPECT_EQ(St().hmMusicCounter, 1);
    // remove_all deletes the links themselves and does not follow them, so the shipped assets
    // stay.
    fs::remove_all(assetDir);
}

TEST_F(MusicTest, MediaKeysPauseAndPlayTheSelectedTrack) {
    LaunchWith("");
    OpenMusic();
    ASSERT_TRUE(PressRow("Lo-fi Beats Mix", "playbutton"));
    // The request reaches the player without any row being pressed, yet the row's buttons must
    // still change with it.
    Player().MediaRequest(false);
    EXPECT_FALSE(Now().playing);
    EXPECT_TRUE(RowShows("Lo-fi Beats Mix", "playbutton"));
    Player().MediaRequest(true);
    EXPECT_TRUE(Now().playing);
    EXPECT_TRUE(RowShows("Lo-fi Beats Mix", "pausebutton"));
}

}  // namespace
}  // namespace vantorel
