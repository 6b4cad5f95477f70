// Writing a key's own value again changes nothing; a value that differs only in its bits (-0 for 0)
// is still a change.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/AppFixture.h"
#include "support/FaultyDisk.h"

namespace vt {
namespace {

TEST(PrefsUnchanged, TheSameValueAgainIsNotWrittenAndMinusZeroIs) {
    log::SetStderrEnabled(false);
    auto dir = vantorel::testing::FreshFolder("prefs-unchanged");
    std::string error;
    {
        vantorel::testing::FaultyDisk disk;  // the stores opened while it lives run on it
        auto prefs = SqlitePreferenceStore::Open(dir / "p.db", &error);
        ASSERT_TRUE(prefs) << error;
        prefs->SetString("STATE", "{\"coins\":1}");
        prefs->SetFloat("volume", 0.f);
        ASSERT_TRUE(prefs->Flush());
        disk.SetFull(true);
        prefs->SetString("STATE", "{\"coins\":1}");
        prefs->SetFloat("volume", 0.f);
        EXPECT_TRUE(prefs->Flush()) << "nothing to write, so the full disk does not matter";
        prefs->SetFloat("volume", -0.f);
        EXPECT_FALSE(prefs->Flush()) << "-0 is another value: it must be written";
        disk.SetFull(false);
        EXPECT_TRUE(prefs->Flush());
        prefs.reset();
    }
    auto reopened = SqlitePreferenceStore::Open(dir / "p.db", &error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened->GetFloat("volume", 1.f)),
              std::bit_cast<std::uint32_t>(-0.f));
    reopened.reset();
    std::filesystem::remove_all(dir);
    log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace vt
