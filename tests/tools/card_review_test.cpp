// Cards brought in from a text file, reviewed when due, and taken out again, on the flashcard screen of
// the running app.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/prefs/PreferenceStore.h"
#include "support/ScopedHome.h"
#include "tools/CardText.h"
#include "tools/ReviewSchedule.h"
#include "tools/tools_fixture.h"

namespace vantorel {
namespace {

// Drives the flashcard screen by taps, typed text and keys, and checks both what it shows and what
// it keeps. The fixture's helpers open a set and read captions and the stored schedule; the tests
// carry on from there through import, review and export. Cards live in the saved state while due
// days live in a preference string, so the two are checked apart. The steps inside a test are
// ordered: a tap acts on the screen that the one before it left.
constexpr const char* kPage = "Flashcard UI/SelectedProjectPage/";
constexpr const char* kReview = "Flashcard UI/ReviewPage/";
constexpr const char* kTransfer = "Flashcard UI/TransferPanel/Panel/";

class CardReview : public testing::ToolsFixture {
  protected:
    // Optional so that HOME changes in SetUp and not on construction: ScopedHome sets the variable
    // as soon as it is built, and its folder lies under the base's dataDir.
    std::optional<testing::ScopedHome> home_;
    void SetUp() override {
        ToolsFixture::SetUp();
        std::filesystem::create_directories(dataDir / "home");
        home_.emplace(dataDir / "home");
    }
    void TearDown() override {
        // Reverse order of SetUp: HOME is put back before the base tears down, not later when the
        // members are destroyed.
        home_.reset();
        ToolsFixture::TearDown();
    }
    // Opens the first set in the list. `sets` counts only when the app is not running yet; after a
    // Relaunch it is ignored and the stored sets are shown, which is why a test may then pass {}.
    void OpenSet(const std::vector<FlashCardProject>& sets) {
        if (app) {
            OpenCards();
        } else {
            LaunchWithSets(sets);
            OpenCards();
        }
        ASSERT_TRUE(Tap(std::string(testing::kSetRows) + "0/Button"));
    }
    std::string Label(const std::string& path) { return TextAt(path + "/Label"); }
    // Parses the preference text itself, so it sees what was stored and not what the screen holds.
    // Text that does not parse fails the test but yields an empty schedule, so the caller never
    // reads an empty optional.
    tools::ReviewSchedule Schedule() {
        auto s = tools::ParseReviewSchedule(app->Prefs().GetString(tools::kReviewScheduleKey));
        EXPECT_TRUE(s);
        return s.value_or(tools::ReviewSchedule{});
    }
};

TEST_F(CardReview, FiveHundredCardsFromAFileAreImportedAndTheDueOnesReviewed) {
    std::vector<FlashCard> deck;
    for (int i = 1; i <= 500; ++i) deck.push_back({"word " + std::to_string(i), "Wort " + std::to_string(i)});
    std::string text = tools::CardsToText(deck);
    text.insert(text.find("word 2\t"), "a line without its back\n");
    const auto file = dataDir / "deck.txt";
    std::ofstream(file, std::ios::binary) << text;

    FlashCardProject words;
    words.title = "Words";
    words.flashCards.emplace_back();  // the blank card a new set starts with
    OpenSet({words});

    ASSERT_TRUE(Tap(std::string(kPage) + "ImportCardsButton"));
    ASSERT_TRUE(Visible(std::string(kTransfer) + "PathInputField")) << "no chooser here: the path is typed";
    ASSERT_TRUE(Type(std::string(kTransfer) + "PathInputField", file.string()));
    const std::string preview = TextAt(std::string(kTransfer) + "Message");
    // rfind with position 0 looks only at the start, so this checks a prefix; the preview goes on
    // with more cards and the line left out.
    EXPECT_EQ(preview.rfind("500 cards will be added to \u201CWords\u201D:\nword 1  \u2192  Wort 1\n", 0), 0u)
        << preview;
    EXPECT_NE(preview.find("1 line is left out:\nLine 4: no back: the line has no tab"), std::string::npos)
        << preview;
    EXPECT_EQ(St().flashcardProjects[0].flashCards.size(), 1u) << "nothing is added before the yes";
    EXPECT_EQ(Label(std::string(kTransfer) + "ConfirmImport"), "Add 500 cards");
    ASSERT_TRUE(Tap(std::string(kTransfer) + "ConfirmImport"));
    Frame();
    EXPECT_EQ(Stored().flashcardProjects[0].flashCards, deck) << "the blank card gives way";
    ASSERT_TRUE(Tap(std::string(kTransfer) + "CloseTransfer"));
    // A card with no entry in the schedule counts as due, so all 500 new cards do.
    EXPECT_EQ(Label(std::string(kPage) + "ReviewDueButton"), "Review due cards (500)");

    ASSERT_TRUE(Tap(std::string(kPage) + "ReviewDueButton"));
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCount"), "500 cards due");
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCard/ReviewCardText"), "word 1");
    ASSERT_TRUE(Tap(std::string(kReview) + "ReviewCard"));
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCard/SideText"), "Back");
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCard/ReviewCardText"), "Wort 1");
    // Only the first card was turned over; the next two are answered from their front. Good goes
    // to card 1, Again to card 2 and Easy to card 3, and all three leave today's count: 500 - 3 =
    // 497. Even the forgotten card does not return in this session, so card 4 is next.
    for (const char* answer : {"AnswerGood", "AnswerAgain", "AnswerEasy"})
        ASSERT_TRUE(Tap(std::string(kReview) + answer));
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCard/SideText"), "Front");
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCard/ReviewCardText"), "word 4");
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCount"), "497 cards due");
    Frame();

    // The day the app takes as today in this run; the due days below are counted from it: Good 2
    // days on, Again 1 and Easy 8.
    const std::int64_t today = tools::DayNumber({2026, 3, 14});
    const tools::ReviewSchedule schedule = Schedule();
    // Only answered cards get an entry; the other 497 are due without one.
    ASSERT_EQ(schedule.cards.size(), 3u);
    EXPECT_EQ(schedule.cards.at(tools::CardId(deck[0])).dueDay, today + 2);
    EXPECT_EQ(schedule.cards.at(tools::CardId(deck[1])).dueDay, today + 1);
    EXPECT_EQ(schedule.cards.at(tools::CardId(deck[2])).dueDay, today + 8);
    EXPECT_EQ(Stored().flashcardProjects[0].flashCards, deck) << "the schedule stays out of the saved state";
    ASSERT_TRUE(Tap(std::string(kReview) + "BackReview"));
    EXPECT_EQ(Label(std::string(kPage) + "ReviewDueButton"), "Review due cards (497)");

    // Two days on, the good and the forgotten card are due again; the easy one waits.
    Relaunch("2026-03-16T09:00:00");
    for (auto* p : {"BunnyNamePromptUI", "HappyMeterPromptUI", "Tutorial", "Announcement", "MochletPromo",
                    "LanguageSelectionUI"})
        Ui(p).SetActive(false);
    OpenSet({});
    // 497 cards never reviewed, plus card 1 (due on the 16th) and card 2 (due on the 15th). Card 3
    // is due on the 22nd and stays out.
    EXPECT_EQ(Label(std::string(kPage) + "ReviewDueButton"), "Review due cards (499)");
    ASSERT_TRUE(Tap(std::string(kPage) + "ReviewDueButton"));
    // Card 2 is one day overdue and card 1 is due just today, so card 2 leads, ahead of the cards
    // never reviewed too.
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCard/ReviewCardText"), "word 2") << "most overdue first";
}

TEST_F(CardReview, AnEmptyReviewSaysWhenTheNextCardComesBack) {
    OpenSet({testing::CardSet("Two", 2)});
    ASSERT_TRUE(Tap(std::string(kPage) + "ReviewDueButton"));
    ASSERT_TRUE(Tap(std::string(kReview) + "AnswerGood"));
    ASSERT_TRUE(Tap(std::string(kReview) + "AnswerEasy"));
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCount"), "0 cards due");
    // The earliest due day is the one named: Good gives 2 days and Easy 8, so 2.
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCard/ReviewCardText"),
              "Done for now: 2 reviewed.\nThe next card comes back in 2 days.");
    EXPECT_FALSE(Visible(std::string(kReview) + "AnswerGood"));
    // A schedule this build cannot read is kept aside, not overwritten unseen.
    app->Prefs().SetString(tools::kReviewScheduleKey, "{broken");
    ASSERT_TRUE(Tap(std::string(kReview) + "BackReview"));
    // Both cards were answered a moment ago, so a count of 2 shows that the schedule is read again
    // from the preference and that unreadable text counts as no schedule.
    EXPECT_EQ(Label(std::string(kPage) + "ReviewDueButton"), "Review due cards (2)");
    ASSERT_TRUE(Tap(std::string(kPage) + "ReviewDueButton"));
    ASSERT_TRUE(Tap(std::string(kReview) + "AnswerGood"));
    EXPECT_EQ(app->Prefs().GetString("flashcardReviewSchedule.damaged"), "{broken");
    // One answer after the damage gives one entry: the new schedule starts empty and takes nothing
    // over from the broken text.
    EXPECT_EQ(Schedule().cards.size(), 1u);
}

TEST_F(CardReview, ExportWritesAFileThatImportsBackAndNeverReplacesOne) {
    FlashCardProject set;
    set.title = "Greek/Latin";
    // Tab, quotes, a line break and a leading # each have a meaning in the file format, so they
    // come back unchanged only if the export protects them.
    set.flashCards = {{"λόγος", "word\tor \"reason\""}, {"two\nlines", "#hash"}};
    OpenSet({set});
    // Takes the name the export would choose first, as the slash in the title becomes a hyphen.
    // The export must then move on to "-2". The temporary stream closes at the end of the
    // statement, so the file is complete before the tap.
    std::ofstream(dataDir / "home" / "Greek-Latin.txt") << "the user's own file";
    ASSERT_TRUE(Tap(std::string(kPage) + "ExportCardsButton"));
    const auto written = dataDir / "home" / "Greek-Latin-2.txt";
    EXPECT_EQ(TextAt(std::string(kTransfer) + "Message"), "Exported 2 cards to " + written.string() + ".");
    // Export and import share this panel, so the import's button must be hidden here.
    EXPECT_FALSE(Visible(std::string(kTransfer) + "ConfirmImport"));
    std::ifstream in(written, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(tools::ParseCardText(text).cards, set.flashCards);
    std::ifstream mine(dataDir / "home" / "Greek-Latin.txt");
    std::string kept;
    std::getline(mine, kept);
    EXPECT_EQ(kept, "the user's own file");

    // A file with no cards offers nothing to add.
    ASSERT_TRUE(Tap(std::string(kTransfer) + "CloseTransfer"));
    ASSERT_TRUE(Tap(std::string(kPage) + "ImportCardsButton"));
    // A header line alone is a readable file with zero cards, which gets another message than a
    // missing file.
    std::ofstream(dataDir / "empty.txt") << "#separator:tab\n";
    ASSERT_TRUE(Type(std::string(kTransfer) + "PathInputField", (dataDir / "empty.txt").string()));
    EXPECT_EQ(TextAt(std::string(kTransfer) + "Message"), "No cards were found in empty.txt.");
    EXPECT_FALSE(Visible(std::string(kTransfer) + "ConfirmImport"));
    ASSERT_TRUE(Type(std::string(kTransfer) + "PathInputField", (dataDir / "missing.txt").string()));
    EXPECT_EQ(TextAt(std::string(kTransfer) + "Message"),
              "There is no file " + (dataDir / "missing.txt").string() + ".");
}

// Without a pointer: the review's controls and the transfer panel's are reached with Tab and used with Enter.
TEST_F(CardReview, TheKeysReachTheReviewAndTheTransferPanel) {
    OpenSet({testing::CardSet("Keys", 2)});
    ASSERT_TRUE(Tap(std::string(kPage) + "ReviewDueButton"));
    std::vector<std::string> names;
    // Collects what Tab can reach now; the list follows the open page, so it is taken again once
    // the panel is open.
    for (vt::Node* c : Cards().Keyboard().Controls()) names.push_back(c->Name());
    for (const char* control :
         {"BackReview", "ReviewCard", "AnswerAgain", "AnswerHard", "AnswerGood", "AnswerEasy"})
        EXPECT_NE(std::find(names.begin(), names.end(), control), names.end()) << control;
    Cards().Keyboard().Focus("ReviewPage/AnswerEasy");
    Key(vt::Key::Return);
    Frame();
    EXPECT_EQ(TextAt(std::string(kReview) + "ReviewCount"), "1 card due");

    ASSERT_TRUE(Tap(std::string(kReview) + "BackReview"));
    ASSERT_TRUE(Tap(std::string(kPage) + "ExportCardsButton"));
    names.clear();
    for (vt::Node* c : Cards().Keyboard().Controls()) names.push_back(c->Name());
    EXPECT_EQ(names, std::vector<std::string>{"CloseTransfer"}) << "held to the open panel";
    // With a single control in reach, Tab can land only on CloseTransfer, and Return then closes
    // the panel.
    Key(vt::Key::Tab);
    Key(vt::Key::Return);
    Frame();
    EXPECT_FALSE(Visible("Flashcard UI/TransferPanel"));
}

}  // namespace
}  // namespace vantorel
