// The music track players: what they take, how they keep time, and, through the real mixer, that a
// track streams with flat memory and loops without a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/MixerTrackPlayer.h"
#include "platform/audio/TrackPlayer.h"
#include "support/AppFixture.h"
#include "support/DiskAudio.h"
#include "support/Vorbis.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;
// VT_ASSET_DIR comes from the build as a macro, so the tests use the project's real music and
// don't depend on the working directory.
const fs::path kMusic = fs::path(VT_ASSET_DIR) / "music";

// Load answers -1 and puts the reason in `error` when it refuses a file, and a track id otherwise.
// Paths, hidden names and the empty name are turned away for their form; a well-formed name gets
// as far as the check that the file exists.
TEST(TrackPlayerTest, TakesOnlyPlainNamesOfFilesThatDecode) {
    vt::RecordingTrackPlayer player(kMusic);
    struct Case {
        const char* file;
        const char* error;  // a part of the reason
    } cases[] = {
        {"../data/music.json", "not a plain file name"},  {"sub/edm_mix.ogg", "not a plain file name"},
        {".edm_mix.ogg", "not a plain file name"},        {"", "not a plain file name"},
        {"Lo-fi Beats Mix.mp3", "not a plain file name"}, {"no_such_track.ogg", "does not exist"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(player.Load(c.file, &error), -1) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
    }
    // coin.wav has a plain name and sits in this player's own folder, so the refusal has to come
    // from its content.
    vt::RecordingTrackPlayer sounds(fs::path(VT_ASSET_DIR) / "sounds");
    std::string error;
    EXPECT_EQ(sounds.Load("coin.wav", &error), -1);
    EXPECT_NE(error.find("not an Ogg Vorbis file"), std::string::npos) << error;
    // The id is 0 even after six refused files: a failed Load uses up no id.
    EXPECT_EQ(player.Load("edm_mix.ogg", &error), 0) << error;
}

TEST(TrackPlayerTest, KeepsTimeLoopsOrEndsAndPausesInTheBackgroundUnlessAsked) {
    vt::RecordingTrackPlayer player(kMusic);
    std::string error;
    int clock = player.Load("clock_ticking.ogg", &error);  // 60 s
    ASSERT_GE(clock, 0) << error;
    player.Play(clock);
    player.Advance(59.5);
    // 59.5 s and 1 s pass the end of the 60 s track by half a second.
    player.Advance(1);
    EXPECT_FALSE(player.Current().playing);  // not set to loop: it ended, and starts again from the top
    EXPECT_EQ(player.Current().position, 0);

    player.SetLooping(clock, true);
    player.Play(clock);
    // Looping keeps the overshoot: 61 s into a 60 s track is second 1 of the next round, not 0.
    player.Advance(61);
    EXPECT_NEAR(player.Current().position, 1, 1e-9);
    player.SetAppInBackground(true);
    EXPECT_FALSE(player.Current().playing);
    // Play goes on from second 1, where the background stopped the track. The two seconds advanced
    // in the background then bring it to 3.
    player.SetPlayInBackground(clock, true);
    player.Play(clock);
    player.SetAppInBackground(true);
    player.Advance(2);
    EXPECT_TRUE(player.Current().playing);
    EXPECT_NEAR(player.Current().position, 3, 1e-9);
}

// ---------------------------------------------------------------- through the real mixer

class MixerTrackTest : public ::testing::Test {
  protected:
    fs::path folder = testing::FreshFolder("mixer");
    // The tests' audio device and players are locals of the test body, so they are gone before the
    // folder is removed.
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(MixerTrackTest, ALoopRunsFromItsLastSampleStraightIntoItsFirst) {
    const fs::path output = folder / "heard.raw";
    testing::DiskAudio audio(output);
    ASSERT_TRUE(audio.Ok()) << "no audio through SDL's disk driver";
    const fs::path track = kMusic / "clock_ticking.ogg";
    testing::Decoded whole = testing::Decode(track, 0, 0);
    ASSERT_EQ(whole.rate, 44100);
    // Half a second before the seam and a quarter of a second after it, at 44100 frames a second.
    const std::int64_t tailFrames = 22050, headFrames = 11025;
    {
        // The inner scope destroys the player while the audio device is still open.
        vt::MixerTrackPlayer player(kMusic);
        std::string error;
        int id = player.Load("clock_ticking.ogg", &error);
        ASSERT_GE(id, 0) << error;
        player.SetLooping(id, true);
        player.Play(id);
        // Jumps to half a second before the end, so the test needn't play the whole minute.
        Mix_SetMusicPosition(static_cast<double>(whole.frames - tailFrames) / whole.rate);
        // The position starts near 59.5, so a value under 0.4 means that the track has wrapped.
        // Waiting on until 0.5 then puts more than the compared quarter second of the new round
        // into the output.
        ASSERT_TRUE(testing::MixUntil([&] { return player.Current().position < 0.4; }));
        ASSERT_TRUE(testing::MixUntil([&] { return player.Current().position > 0.5; }));
        player.PauseAll();
    }
    audio.Close();

    std::vector<std::int16_t> heard = testing::ReadSamples(output);
    std::vector<std::int16_t> expected =
        testing::Decode(track, whole.frames - tailFrames, tailFrames).samples;
    std::vector<std::int16_t> head = testing::Decode(track, 0, headFrames).samples;
    expected.insert(expected.end(), head.begin(), head.end());
    // Samples are interleaved stereo, two per frame: 33'075 frames make 66'150 values.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>((tailFrames + headFrames) * 2));

    // Where the tail starts in what was heard, then the tail and the head, sample for sample.
    auto matchesAt = [&](std::size_t at, std::size_t count) {
        // The caller must keep at + count within what was heard; there is no bounds check here. A
        // difference of up to 8 steps of the 16-bit range is let through.
        for (std::size_t i = 0; i < count; ++i)
            if (std::abs(heard[at + i] - expected[i]) > 8) return false;
        return true;
    };
    std::size_t start = heard.size();
    // Steps by two to stay on the left channel. The bound leaves room for the full comparison
    // after any match, and the first 256 values are enough to find the place cheaply.
    for (std::size_t at = 0; at + expected.size() <= heard.size(); at += 2)
        if (matchesAt(at, 256)) {
            start = at;
            break;
        }
    // Has to stop the test: with no match `start` is the size of the recording, and the full
    // comparison would read past its end.
    ASSERT_LT(start, heard.size()) << "the end of the track was never heard";
    EXPECT_TRUE(matchesAt(start, expected.size())) << "a gap or a jump where the track starts again";
}

TEST_F(MixerTrackTest, ATrackStreamsWithFlatMemoryWhileItPlays) {
    // The sound is thrown away, as this test looks at memory alone.
    testing::DiskAudio audio("/dev/null");
    ASSERT_TRUE(audio.Ok());
    vt::MixerTrackPlayer player(kMusic);
    std::int64_t before = testing::HeapInUse();
    std::string error;
    int id = player.Load("relaxing_piano_mix.ogg", &error);  // 107 s: 18 MB decoded
    ASSERT_GE(id, 0) << error;
    player.SetLooping(id, true);
    player.Play(id);
    ASSERT_TRUE(testing::MixUntil([&] { return player.Current().position > 2; }));
    // Taken after two seconds of play, so that buffers set up at the start count towards the first
    // limit of 2 MiB and not towards the growth limit of 256 KiB.
    std::int64_t playing = testing::HeapInUse();
    EXPECT_LT(playing - before, 2 << 20) << "the track was decoded into memory";
    std::int64_t most = playing;
    ASSERT_TRUE(testing::MixUntil([&] {
        // The condition doubles as a probe: the peak is updated whenever it is asked, so a rise
        // that is freed again before second 40 can still be seen.
        most = std::max(most, testing::HeapInUse());
        return player.Current().position > 40;
    }));
    EXPECT_LT(most - playing, 256 << 10) << "memory grew while the track played";
}

}  // namespace
}  // namespace vantorel
