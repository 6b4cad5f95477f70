// A private folder is a real folder of this user that nobody else can enter, or it is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/DataFolder.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Each test works in its own tree under the temp folder. The process id in the name keeps two test
// runs at the same time from deleting each other's folders, and SetUp clears whatever an earlier
// run left behind.
struct PrivateFolder : ::testing::Test {
    fs::path base = fs::temp_directory_path() / ("vantorel-private-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }
    // lstat reports a link as itself, where stat would report its target. A path that cannot be
    // read gives 01000, which lies outside the 0777 mask and so equals no mode a test expects.
    static unsigned Mode(const fs::path& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 01000;
    }
};

TEST_F(PrivateFolder, IsMadeOrClosedToOthers) {
    std::string error;
    ASSERT_TRUE(EnsurePrivateFolder(base / "made" / "here", &error)) << error;
    EXPECT_EQ(Mode(base / "made" / "here"), 0700u);
    // The second case starts from an existing folder. Its mode is set by chmod because the mode
    // given at creation depends on the umask.
    fs::create_directories(base / "open");
    ::chmod((base / "open").c_str(), 0777);
    ASSERT_TRUE(EnsurePrivateFolder(base / "open", &error)) << error;
    EXPECT_EQ(Mode(base / "open"), 0700u);
}

TEST_F(PrivateFolder, ALinkOrAFileInItsPlaceIsRefused) {
    fs::create_directories(base / "elsewhere");
    ::chmod((base / "elsewhere").c_str(), 0755);
    fs::create_directory_symlink(base / "elsewhere", base / "link");
    std::ofstream(base / "file") << "x";
    for (const char* name : {"link", "file"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(EnsurePrivateFolder(base / name, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(Mode(base / "elsewhere"), 0755u) << "the folder a link points at is left alone";
}

}  // namespace
}  // namespace vt
