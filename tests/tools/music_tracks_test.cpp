// The tracks the app ships: one for each playable row, each a loop of one to three minutes whose end
// runs on into its start, all together well inside the app's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/Platform.h"
#include "support/Vorbis.h"
#include "tools/MusicCatalogue.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

TEST(MusicTracksTest, EveryPlayableRowHasALoopOfOneToThreeMinutes) {
    vt::Platform platform;
    platform.assetFolder = VT_ASSET_DIR;
    vt::Platform::Scope scope(platform);
    const fs::path folder = fs::path(VT_ASSET_DIR) / "music";
    std::uintmax_t bytes = 0;
    int playable = 0;
    for (const MusicTrack& t : MusicCatalogue::Get().Tracks()) {
        if (t.kind == MusicTrack::Kind::OwnRelease) continue;
        SCOPED_TRACE(t.title);
        ++playable;
        bytes += fs::file_size(folder / t.file);
        const std::int64_t edge = 2048;
        testing::Decoded head = testing::Decode(folder / t.file, 0, edge);
        ASSERT_EQ(head.rate, 44100);
        ASSERT_EQ(head.channels, 2);
        double seconds = static_cast<double>(head.frames) / head.rate;
        EXPECT_GE(seconds, 60);
        EXPECT_LE(seconds, 180);
        testing::Decoded tail = testing::Decode(folder / t.file, head.frames - edge, edge);
        ASSERT_EQ(tail.samples.size(), static_cast<std::size_t>(edge * 2));

        // Across the seam the wave moves no more than it does between neighbouring samples nearby.
        auto largestStep = [](const std::vector<std::int16_t>& s) {
            int most = 0;
            for (std::size_t i = 2; i < s.size(); ++i) most = std::max(most, std::abs(s[i] - s[i - 2]));
            return most;
        };
        int nearby = std::max(largestStep(head.samples), largestStep(tail.samples));
        for (int ch = 0; ch < 2; ++ch) {
            int seam = std::abs(head.samples[ch] - tail.samples[tail.samples.size() - 2 + ch]);
            EXPECT_LE(seam, nearby + 64) << "channel " << ch;
        }
        // And neither side of it is silent.
        auto loudness = [](const std::vector<std::int16_t>& s) {
            double sum = 0;
            for (auto v : s) sum += double(v) * v;
            return std::sqrt(sum / static_cast<double>(s.size()));
        };
        EXPECT_GT(loudness(head.samples), 30);
        EXPECT_GT(loudness(tail.samples), 30);
    }
    EXPECT_EQ(playable, 16);
    EXPECT_LT(bytes, 40u << 20);
}

}  // namespace
}  // namespace vantorel
