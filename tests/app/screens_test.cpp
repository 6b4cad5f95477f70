// Every screen as a person meets it: no label sticks out of what it sits on or touches another, every
// label can be read against what lies behind it (also with larger text), and the keyboard alone reaches
// every control that a pointer can reach.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Support.h"
#include "core/ScreenKeyboard.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/KeyboardNavigator.h"
#include "platform/engine/PointerRouter.h"
#include "platform/engine/World.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextRenderer.h"
#include "platform/time/DateTime.h"
#include "support/AppFixture.h"
#include "support/DriverJson.h"
#include "support/FaultyDisk.h"
#include "support/LayoutCheck.h"
#include "support/ScopedHome.h"
#include "tools/FlashCardsScript.h"
#include "tools/TodoScript.h"

namespace vantorel {
namespace {

constexpr const char* kReturning =
    R"({"bunnyName": "Pom", "hmTutorialCompleted": true, "isTutorialCompleted": true, "announcementCounter": 69,)"
    R"( "coins": 5000, "carrots": 40)";

// A screen: what is done from the main screen to open it, and the screen that is then on top. Each step
// presses a control by its path; "tap:" taps a control's centre ("tap:PATH#N": of the N-th child of PATH,
// whose name a path cannot hold); a step in braces is a driver command, with $HOME for the test's home.
struct Screen {
    const char* name;
    std::vector<std::string> presses;
    const char* top;
    bool firstRun = false;        // opened by a fresh start instead of from a returning user's main screen
    const char* shown = nullptr;  // a label that must be among those checked (shown first when hidden)
    bool ownKeys = false;         // the screen runs a navigator of its own
    bool showsOnly = false;       // nothing on it to press (a wheel that spins by itself)
    bool promo = false;           // the promotion is not seen yet
    bool fullDisk = false;        // the disk is full once the app has started
    bool online = false;          // a cloud server answers
    std::string state = {};       // members added to the returning user's saved state
};

// A study block of the saved state, from and to local times.
std::string Block(int color, const char* from, const char* to) {
    return R"({"color": )" + std::to_string(color) + R"(, "sessionStarted": )" +
           std::to_string(vt::DateTime::ParseIso(from)->Ticks()) + R"(, "sessionEnded": )" +
           std::to_string(vt::DateTime::ParseIso(to)->Ticks()) + "}";
}
const std::string kBlocks = R"("sessionBlocks": [)" + Block(5, "2026-03-10T08:00:00", "2026-03-10T09:30:00") +
                            ", " + Block(3, "2026-03-12T14:00:00", "2026-03-12T15:00:00") + "]";
const std::string kStudied = R"("stats": {)" + kBlocks + "}";
// The same, with this month's subjects named in its legend.
const std::string kStudiedWithSubjects =
    R"("stats": {)" + kBlocks + R"(, "monthLegends": [{"monthYear": )" +
    std::to_string(vt::DateTime::ParseIso("2026-03-02T10:00:00")->Ticks()) +
    R"(, "colorsAndSubjectsOfThisMonth": [{"color": 3, "subject": "Mathematics"},)"
    R"( {"color": 5, "subject": "Organic chemistry revision"}]}]})";

// A set of cards, none of them reviewed yet.
constexpr const char* kCardSet =
    R"("flashcardProjects": [{"title": "Rivers", "flashCards": [{"front": "Rhine", "back": "Rotterdam"},)"
    R"( {"front": "Danube", "back": "Black Sea"}]}])";

// Cards in a text file, for the import.
constexpr const char* kCardFile = "cards.txt";
constexpr const char* kCards = "river\tFluss\nmountain\tBerg\nlake\n";

const std::string kMenu = "Menu UI/Hamburger/Content/";
const std::string kStudy = "Study Settings UI/";
const std::string kBackup = "Settings UI/Panel/";
const std::string kSet = "Flashcard UI/SelectedProjectPage/";
const std::string kFirstSet = "tap:Flashcard UI/ProjectsPage/ProjectScroll/ContainerOfElements/0/Button";
const std::string kNoCarryover = "Newstats UI/CarryoverUI/Panel/CarryoverUIClose(false)";
const std::string kFiveMinutes = R"({"cmd":"set","path":"Study Settings UI/timerSlider","value":5})";
const std::string kRunOut = R"({"cmd":"advance","seconds":306,"dt":0.5})";  // to the end, and the count-up

// A screen of the statistics, its carry-over question answered no, on this saved state.
Screen Stats(const char* name, std::vector<std::string> then, const std::string& state) {
    std::vector<std::string> presses = {kMenu + "statsButton", kNoCarryover};
    presses.insert(presses.end(), then.begin(), then.end());
    return {.name = name, .presses = presses, .top = "Newstats UI", .state = state};
}

// A screen of the flashcards reached from the first set's page.
Screen Cards(const char* name, std::vector<std::string> then) {
    std::vector<std::string> presses = {kMenu + "FlashcardButton", kFirstSet};
    presses.insert(presses.end(), then.begin(), then.end());
    return {.name = name, .presses = presses, .top = "Flashcard UI", .ownKeys = true, .state = kCardSet};
}

std::vector<Screen> Screens() {
    return {
        {"MainScreen", {"Menu UI/Hamburger"}, "Menu UI"},
        {"Cloud", {"Menu UI/Hamburger", kMenu + "accountButton"}, "Cloud"},
        {"Friends", {kMenu + "shopButton", "Store UI/Tabs/MultiplayerButton"}, "Store UI"},
        {"StudySettings", {kMenu + "studyButton"}, "Study Settings UI"},
        {"TimerMode", {kMenu + "studyButton", kStudy + "TimerSettings/TimerModeButton"}, "Study Settings UI"},
        {"ColourPicker",
         {kMenu + "studyButton", kStudy + "TimerSettings/statColorButton"},
         "StatColor UI",
         false,
         "StatColor UI/SubjectLabel"},
        {"Studying", {kMenu + "studyButton", kStudy + "startButton"}, "Study UI"},
        {"Paused", {kMenu + "studyButton", kStudy + "startButton", "Study UI/pauseStudyButton"}, "Break UI"},
        {"StopAsk",
         {kMenu + "studyButton", kStudy + "startButton", "Study UI/stopStudyingButton"},
         "Stop Studying UI"},
        {"Store", {kMenu + "shopButton"}, "Store UI"},
        {"StoreOwned",
         {kMenu + "shopButton", "Store UI/FilterOwnedItems/FilterScrollableList(owned)"},
         "Store UI"},
        {"Settings", {kMenu + "settingsButton"}, "Settings UI"},
        {"Language",
         {kMenu + "settingsButton", "Settings UI/Panel/LanguageSelectionToggle"},
         "LanguageSelectionUI"},
        {"PoseEditor", {kMenu + "settingsButton", "Settings UI/Panel/EditBunnyButton"}, "EditBunnyUI"},
        {"Statistics", {kMenu + "statsButton"}, "Newstats UI"},
        {"Music", {kMenu + "musicButton"}, "Music UI"},
        {"Rewards", {kMenu + "freeRewardButtonOnMainPage"}, "AdpageUI"},
        {"CheckIn", {kMenu + "dailycheckinButton"}, "DailyCheckinUI"},
        {"News", {kMenu + "ANNOUNCEMENTBUTTON"}, "Announcement"},
        {"NamePrompt", {}, "BunnyNamePromptUI", true},
        // A first start stacks its panels; each closed one uncovers the next.
        {"FirstLanguage", {"BunnyNamePromptUI/Panel/GeneralDialogExitButton"}, "LanguageSelectionUI", true},
        {"FirstHappyMeter",
         {"BunnyNamePromptUI/Panel/GeneralDialogExitButton",
          "LanguageSelectionUI/Panel/LanguageSelectionToggle"},
         "HappyMeterPromptUI",
         true},
        {"FirstTutorial",
         {"BunnyNamePromptUI/Panel/GeneralDialogExitButton",
          "LanguageSelectionUI/Panel/LanguageSelectionToggle",
          "HappyMeterPromptUI/Panel/CloseHappyMeterAskUI"},
         "Tutorial",
         true},
        {"ItemPopup",
         {kMenu + "shopButton", "Store UI/Tabs/FoodCtgButton",
          "Store UI/StoreScroll/StoreScrollContainerOfElements/StoreItemButtons/pizzaButton"},
         "Store UI"},
        {"ArrangeLayers", {kMenu + "settingsButton", "Settings UI/Panel/SortItemOrderToggle"}, "SortItemsUI"},
        {"CoinWell", {kMenu + "settingsButton", "Settings UI/Panel/DonateCoinsUIOpen(true)"}, "CoinWellUI"},
        {"Challenge", {kMenu + "settingsButton", "Settings UI/Panel/ChallengeToggle"}, "ChallengeModeUI"},
        {"Credits",
         {kMenu + "settingsButton", "Settings UI/Panel/ToggleMusicCreditPopUp(true)"},
         "Settings UI"},
        {"HonestyHelp", {kMenu + "settingsButton", "Settings UI/Panel/HonestyModeHelpToggle"}, "Settings UI"},
        {"MonthView",
         {kMenu + "statsButton", "Newstats UI/CarryoverUI/Panel/CarryoverUIClose(false)"},
         "Newstats UI"},
        {"ToDo", {kMenu + "todoButton"}, "Todo UI", false, nullptr, true},
        {"Flashcards", {kMenu + "FlashcardButton"}, "Flashcard UI", false, nullptr, true},
        {"PreviewNote", {}, "Menu UI", false, "Menu UI/PreviewShameText"},
        {"StatsWeekMenu",
         {kMenu + "statsButton", "Newstats UI/CarryoverUI/Panel/CarryoverUIClose(false)",
          "Newstats UI/weekMonthToggle", "tap:Newstats UI/WeekView/Hamburger"},
         "Newstats UI",
         false,
         "Newstats UI/WeekView/Hamburger/content/timeFormatToggleLabel"},
        // A session that has run to its end, and what follows it.
        {.name = "Accumulation",
         .presses = {kMenu + "studyButton", kFiveMinutes, kStudy + "startButton", kRunOut},
         .top = "Study Accm UI"},
        {.name = "BreakOver",
         .presses = {kMenu + "studyButton", kStudy + "TimerSettings/TimerModeButton",
                     kStudy + "TimerModePrompt/RadioButtons/Break (no coins)",
                     kStudy + "TimerModePrompt/TimerModeOk", kFiveMinutes, kStudy + "startButton", kRunOut},
         .top = "BreakIsOver UI"},
        {.name = "HonestyAsk",
         .presses = {kMenu + "studyButton", kStudy + "startButton", R"({"cmd":"advance","seconds":60})",
                     R"({"cmd":"pause"})", R"({"cmd":"clock","add":60})", R"({"cmd":"resume"})"},
         .top = "HonestyMode UI",
         .state = R"("honestyModeToggle": true)"},
        {.name = "HonestyWheel",
         .presses = {kMenu + "studyButton", kStudy + "startButton", R"({"cmd":"advance","seconds":60})",
                     R"({"cmd":"pause"})", R"({"cmd":"clock","add":60})", R"({"cmd":"resume"})",
                     "HonestyMode UI/Panel/HonestyModeDistracted"},
         .top = "HonestyMode UI",
         .showsOnly = true,
         .state = R"("honestyModeToggle": true)"},
        {.name = "ShareNotice", .presses = {kMenu + "shareButton"}, .top = "ShareNotice"},
        {.name = "HouseAd",
         .presses = {R"({"cmd":"ads","next":"succeed"})", kMenu + "freeRewardButtonOnMainPage",
                     R"({"cmd":"advance","seconds":1})", "AdpageUI/dailyads/watchbutton"},
         .top = "HouseAdUI",
         .showsOnly = true},
        {.name = "HouseAdEnded",
         .presses = {R"({"cmd":"ads","next":"succeed"})", kMenu + "freeRewardButtonOnMainPage",
                     R"({"cmd":"advance","seconds":1})", "AdpageUI/dailyads/watchbutton",
                     R"({"cmd":"ads","clip":"finish"})"},
         .top = "HouseAdUI"},
        {.name = "DamagedState", .presses = {}, .top = "DamagedStateNotice", .state = R"("ownedItems": {})"},
        {.name = "ToDoTasks",
         .presses = {kMenu + "todoButton"},
         .top = "Todo UI",
         .ownKeys = true,
         .state = R"("todoListItems": [{"checkbox": true, "text": "Read chapter 4 of the biology book"},)"
                  R"( {"checkbox": false, "text": "Practise the Spanish verbs for the quiz on Friday"}])"},
        // The statistics with sessions in them, and their dialogs.
        Stats("WeekWithSessions", {"Newstats UI/weekMonthToggle"}, kStudied),
        Stats("MonthWithSubjects", {}, kStudiedWithSubjects),
        Stats("EditLegendRow", {"Newstats UI/LegendUI/1"}, kStudiedWithSubjects),
        Stats("EditLegend", {"Newstats UI/LegendUI/addLegendButton"}, kStudied),
        Stats("AddSession",
              {"Newstats UI/weekMonthToggle", "tap:Newstats UI/WeekView/TopNavBar/AddTimeButtons#2"},
              kStudied),
        Stats("EditSession", {"Newstats UI/weekMonthToggle", "Newstats UI/WeekView/scrollable/content/0"},
              kStudied),
        Stats("StatSummary", {"Newstats UI/OpenStatSummary"}, kStudied),
        // The backup screen, and a restore of the backup it has just written.
        {.name = "Backup",
         .presses = {kMenu + "settingsButton", "tap:" + kBackup + "ToggleBackupUI(true)"},
         .top = "Settings UI"},
        {.name = "BackupRestoreRefused",
         .presses = {kMenu + "settingsButton", "tap:" + kBackup + "ToggleBackupUI(true)",
                     "Settings UI/BackupUI/Panel/BackUpButton", "Settings UI/BackupUI/Panel/RestoreButton",
                     R"({"cmd":"type","path":"Settings UI/BackupUI/Panel/RestorePathInputField",)"
                     R"("text":"$HOME/cards.txt"})"},
         .top = "Settings UI"},
        {.name = "RestoreConfirm",
         .presses = {kMenu + "settingsButton", "tap:" + kBackup + "ToggleBackupUI(true)",
                     "Settings UI/BackupUI/Panel/BackUpButton", "Settings UI/BackupUI/Panel/RestoreButton",
                     R"({"cmd":"type","path":"Settings UI/BackupUI/Panel/RestorePathInputField",)"
                     R"("text":"$HOME/vantorel-2026-03-14-0900.vantorel-backup"})"},
         .top = "Settings UI"},
        // A card set, its cards brought in from a file and sent out to one, reviewed and quizzed.
        Cards("CardSet", {}),
        Cards("CardImport", {"tap:" + kSet + "ImportCardsButton",
                             R"({"cmd":"type","path":"Flashcard UI/TransferPanel/Panel/PathInputField",)"
                             R"("text":"$HOME/cards.txt"})"}),
        Cards("CardExport", {"tap:" + kSet + "ExportCardsButton"}),
        Cards("CardReview", {"tap:" + kSet + "ReviewDueButton"}),
        Cards("CardQuiz", {"tap:" + kSet + "QuizButton"}),
        Cards("CardQuizResults",
              {"tap:" + kSet + "QuizButton", "tap:Flashcard UI/QuizPage/CorrectWrongFlashCard(true)",
               "tap:Flashcard UI/QuizPage/CorrectWrongFlashCard(false)"}),
        {.name = "CardSetDelete",
         .presses = {kMenu + "FlashcardButton",
                     "tap:Flashcard UI/ProjectsPage/ProjectScroll/ContainerOfElements/0/DeleteProject"},
         .top = "Flashcard UI",
         .ownKeys = true,
         .state = kCardSet},
        // What a start can tell: a promotion not seen yet, a save that failed.
        {.name = "Promo", .presses = {}, .top = "MochletPromo", .promo = true},
        {.name = "SaveNotice",
         .presses = {kMenu + "shopButton", "Store UI/Tabs/FoodCtgButton",
                     "Store UI/StoreScroll/StoreScrollContainerOfElements/StoreItemButtons/pizzaButton",
                     "Store UI/Transaction UI/Card/genericPopupButtons/BuywithcoinButton"},
         .top = "SaveNotice",
         .fullDisk = true},
        // Signing up and in, without a server to answer.
        {.name = "CloudSignup",
         .presses = {kMenu + "accountButton", "Cloud/Login/SignUpButton"},
         .top = "Cloud"},
        {.name = "Account",
         .presses = {kMenu + "accountButton", "Cloud/Login/AccountUIToggle(true)"},
         .top = "AccountUI"},
        {.name = "AccountSignup",
         .presses = {kMenu + "accountButton", "Cloud/Login/AccountUIToggle(true)",
                     "AccountUI/login/SignupUIButton"},
         .top = "AccountUI"},
        {.name = "AccountReset",
         .presses = {kMenu + "accountButton", "Cloud/Login/AccountUIToggle(true)",
                     "AccountUI/login/ForgotButton"},
         .top = "AccountUI"},
    };
}

// The screens of a signed-in user, with a real cloud server answering. $EMAIL is a verified account of
// that server with the password "secret1"; $NAME is a basic account name not taken yet.
const std::string kLogIn = R"({"cmd":"type","path":"Cloud/Login/EmailInput","text":"$EMAIL"})";
const std::string kPassword = R"({"cmd":"type","path":"Cloud/Login/PasswordInput","text":"secret1"})";
const std::string kNetWait = R"({"cmd":"net","wait":true})";
const std::vector<std::string> kBasicLogIn = {
    kMenu + "accountButton",
    "Cloud/Login/AccountUIToggle(true)",
    "AccountUI/login/SignupUIButton",
    R"({"cmd":"type","path":"AccountUI/signup/Username","text":"$NAME"})",
    R"({"cmd":"type","path":"AccountUI/signup/Password","text":"pw"})",
    R"({"cmd":"type","path":"AccountUI/signup/PasswordHint","text":"a hint"})",
    "AccountUI/signup/registerbutton",
    kNetWait,
    "AccountUI/signup/SignupClose",
    R"({"cmd":"type","path":"AccountUI/login/Username","text":"$NAME"})",
    R"({"cmd":"type","path":"AccountUI/login/Password","text":"pw"})",
    "AccountUI/login/loginButton",
    kNetWait,
    R"({"cmd":"advance","seconds":2.05})"};

std::vector<std::string> Then(std::vector<std::string> steps, const std::string& more) {
    steps.push_back(more);
    return steps;
}

Screen Online(const char* name, std::vector<std::string> presses, const char* top) {
    return {.name = name, .presses = std::move(presses), .top = top, .online = true};
}

std::vector<Screen> OnlineScreens() {
    const std::vector<std::string> logIn = {
        kMenu + "accountButton",   kLogIn,   kPassword,
        "Cloud/Login/LoginButton", kNetWait, R"({"cmd":"advance","seconds":3.05})"};
    return {
        Online("CloudSignedIn", logIn, "Cloud"),
        Online("CloudSaveAsk", Then(logIn, "Cloud/Loggedin/CloudSave"), "Cloud"),
        Online("CloudLoadAsk", Then(logIn, "Cloud/Loggedin/CloudLoad"), "Cloud"),
        Online("AccountSignedIn", kBasicLogIn, "AccountUI"),
        Online("AccountSaveAsk", Then(kBasicLogIn, "AccountUI/loggedin/cloudsave"), "AccountUI"),
        Online("AccountLoadAsk", Then(kBasicLogIn, "AccountUI/loggedin/cloudload"), "AccountUI"),
    };
}

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class ScreensTest : public testing::AppFixture, public ::testing::WithParamInterface<Screen> {
  protected:
    std::filesystem::path homeDir;
    std::optional<testing::ScopedHome> home;
    std::optional<testing::FaultyDisk> disk;
    std::string email, basicName;
    static inline std::unique_ptr<vtc::test::Server> server;

    // The cloud server of the online screens, started for the first of them.
    static vtc::test::Server& Server() {
        if (!server) server = std::make_unique<vtc::test::Server>(vtc::test::Backend::Sqlite);
        return *server;
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        AppFixture::SetUp();
        // Files the app writes for the user (backups, shared pictures) land in a home of the test's own.
        homeDir = dataDir.parent_path() / (dataDir.filename().string() + "-home");
        std::filesystem::remove_all(homeDir);
        std::filesystem::create_directories(homeDir);
        home.emplace(homeDir);
        std::ofstream(homeDir / kCardFile, std::ios::binary) << kCards;
        if (GetParam().fullDisk) disk.emplace();
        if (GetParam().online) {
            static int accounts = 0;
            const std::string tag = "screens" + std::to_string(::getpid()) + "n" + std::to_string(++accounts);
            email = tag + "@example.org";
            basicName = tag;
            vtc::test::SignUp(Server(), email, true, "secret1");
            cloudUrl = Server().url();
        }
        if (GetParam().firstRun) {
            Launch();
        } else {
            const std::string& more = GetParam().state;
            LaunchFresh(
                kReturning + (more.empty() ? "" : ", " + more) + "}",
                [](vt::PreferenceStore& p) {
                    if (!GetParam().promo) p.SetInt("2023MochletPromo", 1);
                    p.SetInt("askLanguage", 1);
                },
                "2026-03-14T09:00:00");
        }
        if (GetParam().fullDisk) disk->SetFull(true);
        std::vector<std::string> presses = GetParam().presses;
        // The menu's buttons are pressed as a person does: with the menu open.
        if (auto menu = std::find_if(presses.begin(), presses.end(),
                                     [](const std::string& p) { return p.starts_with(kMenu); });
            menu != presses.end() && (menu == presses.begin() || *std::prev(menu) != "Menu UI/Hamburger"))
            presses.insert(menu, "Menu UI/Hamburger");
        for (const std::string& path : presses) {
            auto answer = testing::Parse(Cmd(StepCommand(path)));
            ASSERT_TRUE(answer["ok"].GetBool()) << path << ": " << answer["error"].GetString();
            Cmd(R"({"cmd":"step","frames":3})");
        }
        if (const char* shown = GetParam().shown; shown && Ui(shown).GetComponent<vt::Text>()) {
            Ui(shown).SetActive(true);
            Cmd(R"({"cmd":"step"})");
        }
    }
    void TearDown() override {
        AppFixture::TearDown();
        disk.reset();
        home.reset();
        std::filesystem::remove_all(homeDir);
    }
    std::string StepCommand(std::string step) {
        if (step.starts_with("{")) {
            for (auto [name, value] : {std::pair{"$HOME", homeDir.string()}, std::pair{"$EMAIL", email},
                                       std::pair{"$NAME", basicName}})
                for (std::size_t at; (at = step.find(name)) != std::string::npos;)
                    step.replace(at, std::string_view(name).size(), value);
            return step;
        }
        if (!step.starts_with("tap:")) return R"({"cmd":"press","path":")" + step + R"("})";
        // A tap on the object's centre (an area that takes a pointer rather than a click).
        step = step.substr(4);
        const std::size_t hash = step.find('#');
        if (hash == std::string::npos) return R"({"cmd":"tap","path":")" + step + R"("})";
        vt::Node& parent = Ui(step.substr(0, hash));
        const std::size_t index = std::stoul(step.substr(hash + 1));
        if (index >= parent.ChildCount())
            return R"({"cmd":"tap","path":")" + step + R"("})";  // named missing
        const vt::Vec2 p = parent.Child(index)->ScreenPosition();
        return R"({"cmd":"tap","x":)" + std::to_string(p.x) + R"(,"y":)" + std::to_string(p.y) + "}";
    }
    vt::Node& Top() {
        vt::Node* top = ScreenKeyboard::TopScreen(Container());
        if (!top) throw std::runtime_error("no screen is on top");
        return *top;
    }
    // The part of the top screen in use: an open pop-up, or the whole screen.
    vt::Node& InUse() {
        Cmd(R"({"cmd":"step"})");  // the keyboard has followed the screen on top
        vt::Node* scope = Keys().Scope();
        if (!scope) throw std::runtime_error("the keyboard follows no screen");
        return *scope;
    }
    // The navigator the keys go to: the screen's own, or the one of every other screen.
    vt::KeyboardNavigator& Keys() {
        if (GetParam().ownKeys) {
            if (auto* todo = Ui("Todo UI").GetComponent<TodoScript>(); todo && Visible("Todo UI"))
                return todo->Keyboard();
            if (auto* cards = Ui("Flashcard UI").GetComponent<FlashCardsScript>()) return cards->Keyboard();
        }
        return Container().GetComponent<ScreenKeyboard>()->Navigator();
    }
    std::string Ring() {
        return GetParam().ownKeys ? std::string(GetParam().top) + "/FocusRing" : "FocusRing";
    }
    vt::Node& Container() { return app->World().Root().Require("Canvas/UIContainer"); }

    vt::RenderSystem render;
    vt::TextRenderer text;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST_P(ScreensTest, LabelsStayInsideWhatTheySitOnAndTouchNothingAtEitherTextSize) {
    ASSERT_TRUE(render.Ok());
    ASSERT_EQ(Top().Name(), GetParam().top);
    for (float scale : {1.f, 1.25f}) {
        app->World().textScale = scale;
        std::vector<testing::LabelBox> labels = testing::ShownLabels(InUse(), text);
        EXPECT_FALSE(labels.empty());
        if (const char* shown = GetParam().shown; shown && Ui(shown).GetComponent<vt::Text>()) {
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                    [&](const testing::LabelBox& l) { return l.node == &Ui(shown); }))
                << shown << " is not checked";
        }
        std::vector<std::string> faults = testing::CheckLayout(InUse(), text);
        EXPECT_TRUE(faults.empty()) << "text scale " << scale << ":" << Lines(faults);
    }
}

TEST_P(ScreensTest, EveryLabelHasAContrastOfAtLeastFourAndAHalf) {
    ASSERT_TRUE(render.Ok());
    vt::AssetLibrary assets(app->Platform().assetFolder);
    // A finished task is greyed to show that it is done; the same task unfinished is checked in black.
    auto finishedTask = [&](const vt::Node& label) {
        const auto* t = label.GetComponent<vt::Text>();
        return t && t->color.a == TodoScript::kCheckedTextAlpha &&
               label.Path().starts_with(Ui("Todo UI").Path());
    };
    std::vector<std::string> faults =
        testing::CheckContrast(app->World().Root(), InUse(), assets, text, 4.5, finishedTask);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_P(ScreensTest, TabReachesEveryControlAPointerCanReachAndWraps) {
    vt::Node& top = InUse();
    vt::Node& root = app->World().Root();
    // What a pointer can use: every shown, usable control that a tap on its centre lands on.
    std::set<std::string> tappable;
    std::vector<vt::Node*> stack{&top};
    while (!stack.empty()) {
        vt::Node* n = stack.back();
        stack.pop_back();
        if (!n->ActiveSelf()) continue;
        for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
        if (!vt::KeyboardNavigator::IsControl(*n)) continue;
        vt::Rect r = n->LocalRect();
        vt::Vec2 centre = n->WorldTransform().Apply({r.x + r.w / 2, r.y + r.h / 2});
        for (vt::Node* hit = vt::PointerRouter::HitTest(root, centre); hit; hit = hit->Parent())
            if (hit == n) {
                tappable.insert(n->Path());
                break;
            }
    }
    if (GetParam().showsOnly) {
        // Nothing to reach, and Tab lands on nothing hidden behind the page either.
        EXPECT_TRUE(tappable.empty());
        Cmd(R"({"cmd":"key","key":"tab"})");
        EXPECT_EQ(Keys().Focused(), nullptr);
        return;
    }
    ASSERT_FALSE(tappable.empty());
    std::set<std::string> reached;
    std::string first;
    const std::size_t controls = Keys().Controls().size();
    for (std::size_t i = 0; i <= controls; ++i) {
        Cmd(R"({"cmd":"key","key":"tab"})");
        vt::Node* focused = Keys().Focused();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(Visible(Ring()));
        if (focused->Path() == first) break;  // round once
        if (first.empty()) first = focused->Path();
        reached.insert(focused->Path());
    }
    EXPECT_EQ(Keys().Focused()->Path(), first) << "Tab did not come round";
    for (const std::string& path : tappable) EXPECT_TRUE(reached.count(path)) << path << " is never focused";
}

std::string NameOf(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreensTest, ::testing::ValuesIn(Screens()), NameOf);
INSTANTIATE_TEST_SUITE_P(EveryOnlineScreen, ScreensTest, ::testing::ValuesIn(OnlineScreens()), NameOf);

}  // namespace
}  // namespace vantorel
