// Our own rewarded clips: the inventory format, the shipped inventory, and an inventory that cannot be used
// reaching the app's failure paths.
#include <filesystem>
#include <fstream>
#include <vector>

#include "engagement/engagement_fixture.h"
#include "platform/files/TextFile.h"
#include "platform/services/HouseAdInventory.h"

namespace vantorel {
namespace {

// Feeds hand-written inventory texts to the parser, then starts the app on an assets folder whose
// inventory the test controls. A fault in the outer object fails the whole parse with a reason,
// while a fault in one clip just moves that clip to `skipped`. The entry known to be good stands
// beside the bad ones, so a refusal can be pinned on its neighbour. In the app tests the folder
// must be built before the launch, and a request needs a frame before its result is checked.
std::string Inventory(const std::string& clips) {
    return R"({"version": 1, "clips": [)" + clips + "]}";
}
const char* kGoodClip =
    R"({"id": "tip-1", "kind": "tip", "title": "Rest", "body": "Sleep well.", "picture": "ui/heart"})";

// The expected texts are fragments looked up inside the error, so the wording around them may
// change. A wrong version and a top-level array share one message, because both lack the
// `"version": 1` object.
TEST(HouseAdInventory, ABrokenInventoryIsRefusedAndSaysWhy) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "not JSON"},
        {R"({"version": 2, "clips": []})", "\"version\": 1"},
        {R"([1, 2])", "\"version\": 1"},
        {R"({"version": 1})", "no \"clips\" list"},
        {R"({"version": 1, "clips": {}})", "no \"clips\" list"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(vt::ParseHouseAdInventory(text, &error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
    }
}

TEST(HouseAdInventory, ABadClipIsLeftOutAndTheOthersStay) {
    // Makes a clip that is valid but for the one field passed in, so the refusal can come from
    // nothing else. The field goes last, before the closing brace, and must not end in a comma.
    auto clip = [](const std::string& field) {
        return R"({"id": "c", "kind": "feature", "title": "T", "body": "B", "picture": "ui/todo", )" + field +
               "}";
    };
    // One fault per entry. For the seconds, 2 is below the range, and "10" would be in range but
    // is a string instead of a number.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"kind": "tip", "title": "T", "body": "B", "picture": "ui/todo"})", "id is missing"},
        {clip(R"("seconds": 2)"), "seconds must be a number from 5 to 30"},
        {clip(R"("seconds": "10")"), "seconds must be a number from 5 to 30"},
        {clip(R"("background": "red")"), "colours"},
        {R"({"id": "Bad Id", "kind": "tip", "title": "T", "body": "B", "picture": "ui/todo"})", "id must be"},
        {R"({"id": "c", "kind": "movie", "title": "T", "body": "B", "picture": "ui/todo"})", "kind must be"},
        {R"({"id": "c", "kind": "tip", "title": "", "body": "B", "picture": "ui/todo"})", "title must be"},
        {R"({"id": "c", "kind": "tip", "title": 5, "body": "B", "picture": "ui/todo"})",
         "title must be a text"},
        // A picture name from a server must not be able to name a file outside the app's pictures.
        {R"({"id": "c", "kind": "tip", "title": "T", "body": "B", "picture": "../../etc/passwd"})",
         "picture"},
        {R"({"id": "c", "kind": "tip", "title": "T", "body": "B", "picture": "/tmp/x"})", "picture"},
        {R"({"id": "c", "kind": "tip", "title": "T", "body": "B", "picture": "ui/../x"})", "picture"},
        {R"("just text")", "must be an object"},
    };
    for (const auto& [entry, why] : bad) {
        std::string error;
        // The good clip takes place 0 and the bad one place 1. Clips are counted from zero, so the
        // reason must begin with "clip 1: ".
        auto inventory = vt::ParseHouseAdInventory(Inventory(std::string(kGoodClip) + ", " + entry), &error);
        ASSERT_TRUE(inventory) << error;
        ASSERT_EQ(inventory->clips.size(), 1u) << entry;
        ASSERT_EQ(inventory->skipped.size(), 1u) << entry;
        EXPECT_NE(inventory->skipped[0].find(why), std::string::npos) << inventory->skipped[0];
        // `rfind` with position 0 can match only at the very start, which makes this a starts-with
        // check.
        EXPECT_EQ(inventory->skipped[0].rfind("clip 1: ", 0), 0u) << inventory->skipped[0];
    }
    std::string error;
    // With the same id twice the first clip stays and the second is skipped.
    auto twice = vt::ParseHouseAdInventory(Inventory(std::string(kGoodClip) + ", " + kGoodClip), &error);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->clips.size(), 1u);
    // The size check above does not stop the test, so `at(0)` is used: it throws if nothing was
    // skipped, where `[0]` would read past the end.
    EXPECT_NE(twice->skipped.at(0).find("used by an earlier clip"), std::string::npos);
}

TEST(HouseAdInventory, AClipKeepsWhatItSaysAndGetsTheRestByDefault) {
    std::string error;
    // The first clip leaves out its seconds and colours to get the defaults. The second sits on
    // the edge of what is accepted: an empty body, an emoji in place of a picture path, and 5
    // seconds, the shortest length.
    auto inventory = vt::ParseHouseAdInventory(
        Inventory(std::string(kGoodClip) +
                  R"(, {"id": "b", "kind": "feature", "title": "T", "body": "", "picture": "emoji:1F955",
                       "background": "#112233", "accent": "#445566", "seconds": 5})"),
        &error);
    ASSERT_TRUE(inventory) << error;
    ASSERT_EQ(inventory->clips.size(), 2u);
    const vt::HouseAdClip& a = inventory->clips[0];
    EXPECT_EQ(a.seconds, vt::HouseAdClip::kDefaultSeconds);
    EXPECT_EQ(a.background, "#FDF6EC");
    const vt::HouseAdClip& b = inventory->clips[1];
    EXPECT_EQ(b.picture, "emoji:1F955");
    EXPECT_EQ(b.accent, "#445566");
    EXPECT_EQ(b.seconds, 5);
}

TEST(HouseAdInventory, TheShippedClipsAreAllUsableAndTheirPicturesExist) {
    const std::filesystem::path assets = VT_ASSET_DIR;
    auto text = vt::ReadWholeFile(assets / "data/house_ads.json");
    ASSERT_TRUE(text);
    std::string error;
    auto inventory = vt::ParseHouseAdInventory(*text, &error);
    ASSERT_TRUE(inventory) << error;
    // The streamed part runs only when the check fails, so `front()` is not called on an empty
    // list.
    EXPECT_TRUE(inventory->skipped.empty()) << inventory->skipped.front();
    EXPECT_GE(inventory->clips.size(), 6u);
    // "ui/heart" is looked for as pictures/ui/heart.svg. A shipped clip with an "emoji:" picture
    // would fail here, since that name is not turned into a file name.
    for (const auto& clip : inventory->clips)
        EXPECT_TRUE(std::filesystem::exists(assets / "pictures" / (clip.picture + ".svg"))) << clip.picture;
}

// The app on an assets folder whose inventory a test writes.
struct InventoryTest : testing::EngagementFixture {
    // Mirrors the shipped assets with links and puts `text` in place of the inventory; null leaves
    // the file out altogether. The data folder itself is a real one, so a single file in it can
    // differ.
    void WithInventory(const std::string* text) {
        namespace fs = std::filesystem;
        assetDir = dataDir.parent_path() / (dataDir.filename().string() + "-assets");
        // One test calls this several times, and creating a link fails where the name is taken.
        // Removing the folder deletes the links, not the shipped files they point to.
        fs::remove_all(assetDir);
        fs::create_directories(assetDir / "data");
        const fs::path shipped = VT_ASSET_DIR;
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "data")
                fs::create_directory_symlink(entry.path(), assetDir / entry.path().filename());
        // The inventory must not be linked, or the write below would go through the link into the
        // shipped file.
        for (const auto& entry : fs::directory_iterator(shipped / "data"))
            if (entry.path().filename() != "house_ads.json")
                fs::create_symlink(entry.path(), assetDir / "data" / entry.path().filename());
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the launch.
        if (text) std::ofstream(assetDir / "data/house_ads.json") << *text;
    }
    // The base teardown goes first, while the assets folder still exists.
    void TearDown() override {
        EngagementFixture::TearDown();
        if (!assetDir.empty()) std::filesystem::remove_all(assetDir);
    }
};

TEST_F(InventoryTest, AnInventoryThatCannotBeUsedFailsTheLoadOnThePage) {
    const std::string empty = Inventory("");
    const std::string broken = "{\"version\": 1, \"clips\": [";
    // This one parses, but its single clip is skipped for its missing fields, so it ends in the
    // same failure as an empty list.
    const std::string allBad = Inventory(R"({"id": "x", "kind": "tip"})");
    const std::vector<std::pair<const std::string*, const char*>> cases = {
        {&empty, "the inventory holds no clip"},
        {&broken, "the inventory is not JSON"},
        {&allBad, "the inventory holds no clip"},
        {nullptr, "cannot be read"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(why);
        WithInventory(text);
        LaunchUser(R"("coins": 3)");
        S().AdPageButton();
        Frames(1);
        EXPECT_EQ(app->Ads().GetHeld(), vt::HouseAds::Held::Failed);
        EXPECT_TRUE(Visible("AdpageUI/loadingAdBanner/failed"));
        EXPECT_TRUE(Logged("House ad failed to load: the inventory "));
        EXPECT_TRUE(Logged(why));
        EXPECT_TRUE(Logged("Rewarded Ad failed to load."));
        // After the failed load the reward button must neither open a clip nor pay: the coins stay
        // at the 3 given at launch.
        S().FreeRewardButton();
        EXPECT_FALSE(app->Ads().Showing());
        EXPECT_EQ(St().coins, 3);
    }
}

TEST_F(InventoryTest, TheClipsComeInTurn) {
    const std::string two =
        Inventory(std::string(kGoodClip) +
                  R"(, {"id": "tip-2", "kind": "tip", "title": "Walk", "body": "", "picture": "ui/study"})");
    WithInventory(&two);
    LaunchUser();
    std::vector<std::string> shown;
    // Three rounds over two clips show the wrap: tip-1, tip-2, then tip-1 again.
    for (int i = 0; i < 3; ++i) {
        S().Rewards().RequestRewardedAd();
        Frames(1);
        ASSERT_TRUE(app->Ads().IsLoaded());
        app->Ads().Show();
        // The id is read while the clip is showing, before `CloseClip`.
        shown.push_back(app->Ads().Clip()->id);
        EXPECT_EQ(TextAt("HouseAdUI/Title"), i % 2 ? "Walk" : "Rest");
        EXPECT_EQ(TextAt("HouseAdUI/Kind/Label"), "Study tip");
        app->Ads().CloseClip();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"tip-1", "tip-2", "tip-1"}));
}

}  // namespace
}  // namespace vantorel
