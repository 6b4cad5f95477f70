// The log writes each line once to one file, a line given in two parts whole, and keeps its history
// only where it is asked to.
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/TextFile.h"
#include "support/AppFixture.h"

namespace vt {
namespace {

// The search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::SetStderrEnabled(false);
        dir = vantorel::testing::FreshFolder("log");
    }
    // The log's switches belong to the process, not to the test, so they are put back here. One
    // test turns the history off and relies on this to turn it on again for those that follow.
    void TearDown() override {
        log::SetHistoryEnabled(true);
        log::SetStderrEnabled(true);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(LogTest, OpeningTheFileAgainWritesEachLineOnce) {
    // An app started twice in one process opens its log twice.
    log::OpenFile(dir / "a.log");
    // The second open of the same path must replace the first; if both stayed attached, the line
    // would appear twice in a.log.
    log::OpenFile(dir / "a.log");
    log::Info("one line");
    log::OpenFile(dir / "b.log");
    log::Warn("another line");
    std::string a = ReadWholeFile(dir / "a.log").value_or("");
    std::string b = ReadWholeFile(dir / "b.log").value_or("");
    EXPECT_EQ(Count(a, "one line\n"), 1u) << a;
    // Opening b.log has to detach a.log, so the later warning goes to the new file alone.
    EXPECT_EQ(Count(a, "another line"), 0u) << a;
    EXPECT_EQ(Count(b, "another line\n"), 1u) << b;
    EXPECT_NE(b.find(" warning another line"), std::string::npos) << b;
}

TEST_F(LogTest, ALineInTwoPartsIsWrittenWholeOnceAndKeptWholeInTheHistory) {
    log::OpenFile(dir / "a.log");
    // Marks the present end of the history, so lines left by earlier tests are not counted below.
    std::size_t from = log::LinesFrom(0).next;
    // The first part ends in a newline, so one record covers two lines of the file but stays a
    // single entry in the history.
    log::Write(log::Level::Info, "[Saving]\n", "{\"coins\":3}");
    log::OpenFile(dir / "b.log");  // closes a.log: what it buffered is written
    std::string text = ReadWholeFile(dir / "a.log").value_or("");
    EXPECT_EQ(Count(text, " info [Saving]\n{\"coins\":3}\n"), 1u) << text;
    auto h = log::LinesFrom(from);
    ASSERT_EQ(h.lines.size(), 1u);
    EXPECT_EQ(h.lines[0], "[Saving]\n{\"coins\":3}");
}

TEST_F(LogTest, WithoutTheHistoryLinesStillReachTheFile) {
    log::OpenFile(dir / "a.log");
    log::SetHistoryEnabled(false);
    std::size_t from = log::LinesFrom(0).next;
    log::Warn("not kept");
    EXPECT_TRUE(log::LinesFrom(from).lines.empty());
    // a.log is still open here, so a warning has to be readable on disk without waiting for the
    // file to be closed.
    EXPECT_NE(ReadWholeFile(dir / "a.log").value_or("").find("not kept\n"), std::string::npos);
}

// Each record is 3 MiB and they are numbered 0 to 5. The newest, 5, stays in a.log, 4 is in
// a.1.log and 2 in a.3.log; with no a.4.log, the oldest records have been dropped.
TEST_F(LogTest, AFileGrownPastItsSizeIsMovedAsideAndAnOldOneDropped) {
    log::OpenFile(dir / "a.log");
    const std::string big(3 * 1024 * 1024, 'x');
    for (int i = 0; i < 6; ++i) log::Write(log::Level::Info, "[big " + std::to_string(i) + "]\n", big);
    log::OpenFile(dir / "b.log");
    EXPECT_NE(ReadWholeFile(dir / "a.log").value_or("").find("[big 5]"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir / "a.1.log").value_or("").find("[big 4]"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir / "a.3.log").value_or("").find("[big 2]"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.4.log"));
}

}  // namespace
}  // namespace vt
