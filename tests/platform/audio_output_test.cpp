// The mixer's device opens off the main thread; the first sound waits for it, and a device that
// cannot be opened leaves clips recorded only.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/audio/MixerAudioOutput.h"
#include "platform/log/Log.h"

namespace vt {
namespace {

TEST(MixerAudioOutput, TheFirstSoundWaitsForTheDeviceOpenedMeanwhile) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        MixerAudioOutput out("/nonexistent-sounds");
        log::SetStderrEnabled(false);
        out.PlayClip("tap", 1);  // no such file: a warning, no crash
        log::SetStderrEnabled(true);
        EXPECT_TRUE(out.Ok());
        EXPECT_EQ(out.Played(), std::vector<std::string>{"tap"});
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(MixerAudioOutput, WithoutADeviceClipsAreOnlyRecorded) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    log::SetStderrEnabled(false);
    MixerAudioOutput out("/nonexistent-sounds");
    out.PlayClip("tap", 1);
    log::SetStderrEnabled(true);
    EXPECT_FALSE(out.Ok());
    EXPECT_EQ(out.Played(), std::vector<std::string>{"tap"});
}

}  // namespace
}  // namespace vt
