// The app as a desktop program: installed into a prefix it finds its own assets and answers; the
// desktop entry and the AppStream metadata pass their validators; the .debs hold the install, and
// the program's depends on what it links and runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RunProgram.h"
#include "support/AppFixture.h"
#include "support/ChildProcess.h"
#include "support/DriverJson.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

// "command -v" exits with 0 when the shell finds the program. The name goes into the shell line as
// it stands, so it must be a plain word.
bool Have(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// What an install puts where, relative to the prefix.
const char* const kInstalled[] = {
    "bin/vantorel",
    "share/vantorel/layout/main_scene.json",
    "share/vantorel/pictures/room/splash.svg",
    "share/vantorel/data/catalogue.json",
    "share/applications/" VT_APP_ID ".desktop",
    "share/icons/hicolor/scalable/apps/" VT_APP_ID ".svg",
    "share/metainfo/" VT_APP_ID ".metainfo.xml",
    "share/man/man1/vantorel.1.gz",
};

// Installs the build tree into a new prefix for each test. The assertion in SetUp is fatal on
// purpose: when the install fails, the test body is skipped, while TearDown still clears the
// folder.
class Installed : public ::testing::Test {
  protected:
    fs::path dir, prefix;
    void SetUp() override {
        dir = testing::FreshFolder("install");
        prefix = dir / "prefix";
        auto run = testing::RunProgram({VT_CMAKE, "--install", VT_BUILD_DIR, "--prefix", prefix.string()},
                                       dir / "run");
        ASSERT_TRUE(run.ExitedWith(0)) << run.Describe();
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Installed, TheBinaryFindsTheInstalledAssetsAndAnswers) {
    for (const char* file : kInstalled) EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

    // Beside the prefix, not in it, so what the app writes does not mix with what was installed.
    fs::path data = dir / "data";
    testing::ChildProcess app({(prefix / "bin" / "vantorel").string(), "--headless", "--driver", "--data-dir",
                               data.string(), "--clock", "2026-03-14T09:00:00"});
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(testing::Parse(app.Ask(R"({"cmd":"step","frames":40})"))["ok"].GetBool());
    auto state = testing::Parse(app.Ask(R"({"cmd":"app"})"));
    EXPECT_EQ(state["scene"].GetInt(), 1) << "the main screen was not built from the installed layouts";
    app.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(app.Wait(), 0);
    std::string log = testing::ReadWholeFile(data / "vantorel.log");
    // Ties the assets to this prefix: a binary that found a set of them elsewhere could pass the
    // checks above.
    EXPECT_NE(log.find("Assets from " + (prefix / "share" / "vantorel").string() + "\n"), std::string::npos)
        << log.substr(0, 1000);
}

TEST_F(Installed, TheDesktopEntryAndTheMetadataPassTheirValidatorsAndAgreeWithTheInstall) {
    fs::path desktop = prefix / "share/applications/" VT_APP_ID ".desktop";
    fs::path metainfo = prefix / "share/metainfo/" VT_APP_ID ".metainfo.xml";
    std::string entry = testing::ReadWholeFile(desktop);
    // The newlines on both sides demand a whole line, so "TryExec=vantorel" or "Exec=vantorel --x"
    // would not match.
    EXPECT_NE(entry.find("\nExec=vantorel\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" VT_APP_ID "\n"), std::string::npos) << entry;
    auto version = testing::RunProgram({(prefix / "bin/vantorel").string(), "--version"}, dir / "run");
    EXPECT_EQ(version.out, "vantorel " VT_VERSION "\n");
    std::string release = "<release version=\"" VT_VERSION "\"";
    EXPECT_NE(testing::ReadWholeFile(metainfo).find(release), std::string::npos) << release;

    if (Have("desktop-file-validate")) {
        auto run = testing::RunProgram({"desktop-file-validate", desktop.string()}, dir / "run");
        // Output counts as a failure too, so a remark printed along with exit status 0 is not
        // missed.
        EXPECT_TRUE(run.ExitedWith(0) && run.out.empty()) << run.Describe();
    }
    if (Have("appstreamcli")) {
        auto run =
            testing::RunProgram({"appstreamcli", "validate", "--no-net", metainfo.string()}, dir / "run");
        EXPECT_TRUE(run.ExitedWith(0)) << run.Describe();
    }
    // Skipping comes last, so the checks that can run have run, and a failure among them still
    // fails the test.
    if (!Have("desktop-file-validate") || !Have("appstreamcli"))
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed (scripts/install-deps.sh --test)";
}

TEST(Package, TheDebsHoldTheInstallAndTheProgramDependsOnWhatItLinksAndRuns) {
    if (!Have("dpkg-deb") || !Have("dpkg-shlibdeps") || !Have("file"))
        GTEST_SKIP() << "dpkg-dev or file is not installed (scripts/install-deps.sh --test)";
    auto dir = testing::FreshFolder("package");
    auto build = testing::RunProgram(
        {VT_CPACK, "--config", std::string(VT_BUILD_DIR) + "/CPackConfig.cmake", "-B", dir.string()},
        dir / "run");
    ASSERT_TRUE(build.ExitedWith(0)) << build.Describe();
    // Reads one control field of a package. dpkg-deb ends the value with a newline, which the
    // comparisons below include.
    auto field = [&](const fs::path& deb, const char* name) {
        return testing::RunProgram({"dpkg-deb", "-f", deb.string(), name}, dir / "run").out;
    };
    std::string contents;
    fs::path program, data;
    // Only the top level is searched. The package named exactly "vantorel" is the program's, and
    // another .deb is taken as the data. Both listings are joined, so it does not matter which
    // package holds a file.
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".deb") continue;
        contents += testing::RunProgram({"dpkg-deb", "-c", e.path().string()}, dir / "run").out;
        (field(e.path(), "Package") == "vantorel\n" ? program : data) = e.path();
    }
    ASSERT_FALSE(program.empty() || data.empty()) << build.Describe();

    // A listing line ends with the path, as in " ./usr/bin/vantorel" for bin/vantorel. The space
    // before and the newline after keep a longer path from matching.
    for (const char* file : kInstalled)
        EXPECT_NE(contents.find(" ./usr/" + std::string(file) + "\n"), std::string::npos) << file;
    EXPECT_EQ(field(data, "Architecture"), "all\n");
    std::string depends = field(program, "Depends");
    // These are looked for as parts of the Depends text: "libicu" matches whatever number follows
    // it in the package name, and the "=" holds program and data to one version. The fonts,
    // xdg-utils and libnotify-bin are not linked libraries, so a scan of the binary's libraries
    // alone would not list them.
    for (const char* package :
         {"vantorel-data (= " VT_VERSION ")", "libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsqlite3-0",
          "libnotify4", "libcurl4", "libsdl2-mixer-2.0-0", "libsecret-1-0", "libicu", "fonts-dejavu-core",
          "fonts-noto-color-emoji", "xdg-utils", "libnotify-bin"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " in: " << depends;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vantorel
