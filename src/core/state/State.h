/*
 * Defines the saved state as plain value records whose member initialisers supply the defaults, so
 * a key missing from the JSON simply leaves the default in place. Each record carries Fields(), a
 * compile-time tuple that the writer walks in order and the reader uses to find a member by key,
 * plus a member-wise equality. Records nest by value, so copying a State copies the whole tree,
 * and inner records must be declared before those that hold them. The records after State are
 * separate top-level JSON objects, not parts of it.
 */
#pragma once
// The saved state and every record nested in it. Each record lists its fields
// once, in Fields(): that list is the JSON form (key names, key order) for both
// reading and writing, so it must follow the declaration order exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vantorel {

// One JSON member: its key and the record member it maps to.
template <class R, class M>
struct Field {
    // Only the pointer is kept, so the name must outlive the Field; the string literals in the
    // lists below do.
    const char* name;
    // Holds no object: it is applied as record.*(field.member), so one list serves both reading
    // into a record and writing from it.
    M R::*member;
};
// Takes both types from the pointer: Field{"x", &R::x} in PlayerOwnedItem becomes
// Field<PlayerOwnedItem, float>.
template <class R, class M>
Field(const char*, M R::*) -> Field<R, M>;

struct PlayerOwnedItem {
    std::string name;
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    bool visible = false;
    std::string category;

    // The entries differ in type with their members, so the list is a tuple and not an array;
    // callers expand it with std::apply or visit one entry by index.
    static constexpr auto Fields() {
        using R = PlayerOwnedItem;
        return std::tuple{Field{"name", &R::name},
                          Field{"x", &R::x},
                          Field{"y", &R::y},
                          Field{"scaleX", &R::scaleX},
                          Field{"scaleY", &R::scaleY},
                          Field{"rotation", &R::rotation},
                          Field{"visible", &R::visible},
                          Field{"category", &R::category}};
    }
    // Also compares members that are not listed in Fields(). Floats compare by value, so 0 equals
    // -0 and a NaN makes a record unequal even to itself.
    friend bool operator==(const PlayerOwnedItem&, const PlayerOwnedItem&) = default;
};

// The bunny's own placement starts a little below the room's centre.
inline PlayerOwnedItem DefaultBunnyOrientation() {
    // Only y differs from PlayerOwnedItem{}. The RapidJSON reader resets a nested record to its
    // plain defaults before filling it, so a saved object without y ends with 0; -23.6 remains
    // when the whole object is absent or has the wrong type.
    PlayerOwnedItem p;
    p.y = -23.6f;
    return p;
}

// Must stay an aggregate: State's starting list fills it with designated initialisers, which no
// longer compile once a constructor is declared here.
struct TodoListItemData {
    bool checkbox = false;
    std::string text;

    static constexpr auto Fields() {
        using R = TodoListItemData;
        return std::tuple{Field{"checkbox", &R::checkbox}, Field{"text", &R::text}};
    }
    friend bool operator==(const TodoListItemData&, const TodoListItemData&) = default;
};

struct FlashCard {
    std::string front;
    std::string back;

    static constexpr auto Fields() {
        using R = FlashCard;
        return std::tuple{Field{"front", &R::front}, Field{"back", &R::back}};
    }
    friend bool operator==(const FlashCard&, const FlashCard&) = default;
};

struct FlashCardProject {
    // A set without a title is written as "" and nothing tells the two apart
    // (titles are never empty once a set is created), so plain text suffices.
    std::string title;
    float lastQuizScore = 0;
    float improvementScore = 0;
    // Starts empty, so a set read from JSON without this key has no cards, unlike the one
    // DefaultFlashCardProject() makes.
    std::vector<FlashCard> flashCards;

    static constexpr auto Fields() {
        using R = FlashCardProject;
        return std::tuple{Field{"title", &R::title}, Field{"lastQuizScore", &R::lastQuizScore},
                          Field{"improvementScore", &R::improvementScore},
                          Field{"flashCards", &R::flashCards}};
    }
    friend bool operator==(const FlashCardProject&, const FlashCardProject&) = default;
};

// Gives a new State its one set, holding a single blank card. Sets read from JSON start from
// FlashCardProject{} instead, so this title and card do not leak into them.
inline FlashCardProject DefaultFlashCardProject() {
    FlashCardProject p;
    p.title = "Default set";
    p.flashCards.emplace_back();
    return p;
}

struct SessionBlock {
    // The same starting value stands in ColorSubjectRowData and in State's
    // recentSessionColorPicked; change them together to keep them alike.
    int32_t color = 10;
    // 64-bit integers keep each tick distinct; a double is exact only up to 2^53,
    // 9007199254740992.
    int64_t sessionStarted = 0;  // ticks, local time
    int64_t sessionEnded = 0;    // ticks, local time, same calendar day

    static constexpr auto Fields() {
        using R = SessionBlock;
        return std::tuple{Field{"color", &R::color}, Field{"sessionStarted", &R::sessionStarted},
                          Field{"sessionEnded", &R::sessionEnded}};
    }
    friend bool operator==(const SessionBlock&, const SessionBlock&) = default;
};

struct ColorSubjectRowData {
    int32_t color = 10;
    std::string subject = "Default";

    static constexpr auto Fields() {
        using R = ColorSubjectRowData;
        return std::tuple{Field{"color", &R::color}, Field{"subject", &R::subject}};
    }
    friend bool operator==(const ColorSubjectRowData&, const ColorSubjectRowData&) = default;
};

struct MonthLegend {
    // Two legends of the same month can hold different ticks and then compare unequal, so match
    // legends by calendar month and not by this number.
    int64_t monthYear = 0;  // ticks of any moment inside the month
    std::vector<ColorSubjectRowData> colorsAndSubjectsOfThisMonth;

    static constexpr auto Fields() {
        using R = MonthLegend;
        return std::tuple{Field{"monthYear", &R::monthYear},
                          Field{"colorsAndSubjectsOfThisMonth", &R::colorsAndSubjectsOfThisMonth}};
    }
    friend bool operator==(const MonthLegend&, const MonthLegend&) = default;
};

// Nothing here ties a block's color to a row in its month's legend; code that changes one list
// must look after the other.
struct StatsData {
    std::vector<SessionBlock> sessionBlocks;
    std::vector<MonthLegend> monthLegends;

    static constexpr auto Fields() {
        using R = StatsData;
        return std::tuple{Field{"sessionBlocks", &R::sessionBlocks}, Field{"monthLegends", &R::monthLegends}};
    }
    friend bool operator==(const StatsData&, const StatsData&) = default;
};

// Used for each friend and for State's own snapshot. It holds its items and bunny by value, so
// later changes to State's members do not reach it.
struct Multiplayer {
    std::string bunnyName;
    PlayerOwnedItem bunnyOrientation = DefaultBunnyOrientation();
    std::vector<PlayerOwnedItem> ownedItems;
    bool publicToggle = true;
    double studyHours = 0;

    static constexpr auto Fields() {
        using R = Multiplayer;
        return std::tuple{Field{"bunnyName", &R::bunnyName}, Field{"bunnyOrientation", &R::bunnyOrientation},
                          Field{"ownedItems", &R::ownedItems}, Field{"publicToggle", &R::publicToggle},
                          Field{"studyHours", &R::studyHours}};
    }
    friend bool operator==(const Multiplayer&, const Multiplayer&) = default;
};

struct Friend {
    std::string email;
    Multiplayer multiplayerData;
    bool invited = false;
    bool joined = false;

    static constexpr auto Fields() {
        using R = Friend;
        return std::tuple{Field{"email", &R::email}, Field{"multiplayerData", &R::multiplayerData},
                          Field{"invited", &R::invited}, Field{"joined", &R::joined}};
    }
    friend bool operator==(const Friend&, const Friend&) = default;
};

// A new member needs two edits at the same position, here and in Fields(); the equality picks it
// up by itself. Choose its initialiser with care, as that is what a save without the key loads
// with.
struct State {
    int32_t coins = 0;
    int32_t carrots = 0;
    std::string selectedTimerMode = "Countdown";
    int32_t recentSessionColorPicked = 10;
    std::string recentSessionColorSubject = "Default";
    bool statsWeeklyViewMDFormat = true;
    bool statsWeeklyView24HrFormat = true;
    bool statsMonthView8Hours = true;
    bool alarmClock24HrToggle = true;
    std::string musicOwned;
    bool challengeModeToggle = false;
    float challengeModeHoursPerDayGoal = 6;
    bool happyMeterToggle = true;
    float hmPoints = 250;
    std::string hmSavedDateTime;
    bool hmTutorialCompleted = false;
    int32_t hmCheckCounter = 0;
    int32_t hmQuizCounter = 0;
    int32_t hmMusicCounter = 0;
    int32_t announcementCounter = 0;
    int32_t languageIndex = 0;
    // Absent means the user was never asked for a name; "" means asked and left blank.
    std::optional<std::string> bunnyName;
    bool bunnyNameToggle = true;
    bool freezeDraggables = false;
    bool powerSaverToggle = false;
    bool honestyModeToggle = false;
    bool isTutorialCompleted = false;
    // This is text, not a number: a JSON number under this key has the wrong type and leaves "0"
    // in place.
    std::string nextDaySavedDateTime = "0";
    int32_t dailyLuckRewardUsesLeft = 5;
    int32_t doubleCoinRedeemedCoins = 0;
    bool followedInstagram = false;
    bool followedYoutube = false;
    bool followedTwitter = false;
    bool followedDiscord = false;
    bool watchQuilletVideo = false;
    PlayerOwnedItem bunnyOrientation = DefaultBunnyOrientation();
    std::vector<PlayerOwnedItem> ownedItems;
    // A saved array, even an empty one, replaces this starting item, because the list is cleared
    // before it is filled. It stays when the key is missing or its value is not an array. The same
    // holds for the default flash card set below.
    std::vector<TodoListItemData> todoListItems{
        TodoListItemData{.checkbox = false, .text = "Tap me to edit"}};
    std::vector<FlashCardProject> flashcardProjects{DefaultFlashCardProject()};
    StatsData stats;
    std::vector<Friend> friendList;
    // A non-string element is dropped on reading while its neighbours are kept.
    std::vector<std::string> ownedItemsHiddenInMultiplayer;
    Multiplayer multiplayerSnapshot;
    bool isFirstMultiplayerSnapshot = true;
    std::string multiplayerCooldownSavedDateTime = "0";
    int32_t dailycheckinCurrentStreak = 0;
    int32_t dailycheckinBestStreak = 0;
    std::string dailycheckinLastCheckinDateTime = "0";

    static constexpr auto Fields() {
        using R = State;
        // The writer emits the keys in this order, so a new State begins
        // {"coins":0,"carrots":0,"selectedTimerMode":"Countdown".
        return std::tuple{
            Field{"coins", &R::coins},
            Field{"carrots", &R::carrots},
            Field{"selectedTimerMode", &R::selectedTimerMode},
            Field{"recentSessionColorPicked", &R::recentSessionColorPicked},
            Field{"recentSessionColorSubject", &R::recentSessionColorSubject},
            Field{"statsWeeklyViewMDFormat", &R::statsWeeklyViewMDFormat},
            Field{"statsWeeklyView24HrFormat", &R::statsWeeklyView24HrFormat},
            Field{"statsMonthView8Hours", &R::statsMonthView8Hours},
            Field{"alarmClock24HrToggle", &R::alarmClock24HrToggle},
            Field{"musicOwned", &R::musicOwned},
            Field{"challengeModeToggle", &R::challengeModeToggle},
            Field{"challengeModeHoursPerDayGoal", &R::challengeModeHoursPerDayGoal},
            Field{"happyMeterToggle", &R::happyMeterToggle},
            Field{"hmPoints", &R::hmPoints},
            Field{"hmSavedDateTime", &R::hmSavedDateTime},
            Field{"hmTutorialCompleted", &R::hmTutorialCompleted},
            Field{"hmCheckCounter", &R::hmCheckCounter},
            Field{"hmQuizCounter", &R::hmQuizCounter},
            Field{"hmMusicCounter", &R::hmMusicCounter},
            Field{"announcementCounter", &R::announcementCounter},
            Field{"languageIndex", &R::languageIndex},
            Field{"bunnyName", &R::bunnyName},
            Field{"bunnyNameToggle", &R::bunnyNameToggle},
            Field{"freezeDraggables", &R::freezeDraggables},
            Field{"powerSaverToggle", &R::powerSaverToggle},
            Field{"honestyModeToggle", &R::honestyModeToggle},
            Field{"isTutorialCompleted", &R::isTutorialCompleted},
            Field{"nextDaySavedDateTime", &R::nextDaySavedDateTime},
            Field{"dailyLuckRewardUsesLeft", &R::dailyLuckRewardUsesLeft},
            Field{"doubleCoinRedeemedCoins", &R::doubleCoinRedeemedCoins},
            Field{"followedInstagram", &R::followedInstagram},
            Field{"followedYoutube", &R::followedYoutube},
            Field{"followedTwitter", &R::followedTwitter},
            Field{"followedDiscord", &R::followedDiscord},
            Field{"watchQuilletVideo", &R::watchQuilletVideo},
            Field{"bunnyOrientation", &R::bunnyOrientation},
            Field{"ownedItems", &R::ownedItems},
            Field{"todoListItems", &R::todoListItems},
            Field{"flashcardProjects", &R::flashcardProjects},
            Field{"stats", &R::stats},
            Field{"friendList", &R::friendList},
            Field{"ownedItemsHiddenInMultiplayer", &R::ownedItemsHiddenInMultiplayer},
            Field{"multiplayerSnapshot", &R::multiplayerSnapshot},
            Field{"isFirstMultiplayerSnapshot", &R::isFirstMultiplayerSnapshot},
            Field{"multiplayerCooldownSavedDateTime", &R::multiplayerCooldownSavedDateTime},
            Field{"dailycheckinCurrentStreak", &R::dailycheckinCurrentStreak},
            Field{"dailycheckinBestStreak", &R::dailycheckinBestStreak},
            Field{"dailycheckinLastCheckinDateTime", &R::dailycheckinLastCheckinDateTime},
        };
    }
    friend bool operator==(const State&, const State&) = default;
};

// Wrappers of the legacy account-server payload and of the room's layer order.

struct PlayerOwnedData {
    // The top level of a text must be an object, so a bare list is wrapped under one key. That key
    // is not State's ownedItems, although the elements have the same type.
    std::vector<PlayerOwnedItem> ownedList;

    static constexpr auto Fields() { return std::tuple{Field{"ownedList", &PlayerOwnedData::ownedList}}; }
    friend bool operator==(const PlayerOwnedData&, const PlayerOwnedData&) = default;
};

struct TodoListData {
    // The same key as in State, so a whole State text also reads as this record, its other keys
    // being unknown and dropped.
    std::vector<TodoListItemData> todoListItems;

    static constexpr auto Fields() {
        return std::tuple{Field{"todoListItems", &TodoListData::todoListItems}};
    }
    friend bool operator==(const TodoListData&, const TodoListData&) = default;
};

struct FlashCardData {
    std::vector<FlashCardProject> projects;

    static constexpr auto Fields() { return std::tuple{Field{"projects", &FlashCardData::projects}}; }
    friend bool operator==(const FlashCardData&, const FlashCardData&) = default;
};

// A text member is escaped again when written: {"ownedList":[]} goes out as "{\"ownedList\":[]}".
// Its records are reached only by parsing that text a second time.
struct ExportData {
    // The numbers have no absent state: a missing one reads as 0, just like a 0 that was sent.
    int32_t coins = 0;
    int32_t carrots = 0;
    int32_t redeemedRefPrize = 0;
    int32_t refUserRedeemed = 0;
    // The text members are JSON texts of their own. A member missing from a
    // received payload (or null) stays without value so that the legacy load
    // can refuse it; without value it is written as "".
    std::optional<std::string> playerowneditems;
    std::optional<std::string> todo;
    std::optional<std::string> musicowned;
    int32_t savedtimeandusesleft = 0;
    std::optional<std::string> stats;
    std::optional<std::string> flashcards;

    static constexpr auto Fields() {
        using R = ExportData;
        return std::tuple{Field{"coins", &R::coins},
                          Field{"carrots", &R::carrots},
                          Field{"redeemedRefPrize", &R::redeemedRefPrize},
                          Field{"refUserRedeemed", &R::refUserRedeemed},
                          Field{"playerowneditems", &R::playerowneditems},
                          Field{"todo", &R::todo},
                          Field{"musicowned", &R::musicowned},
                          Field{"savedtimeandusesleft", &R::savedtimeandusesleft},
                          Field{"stats", &R::stats},
                          Field{"flashcards", &R::flashcards}};
    }
    friend bool operator==(const ExportData&, const ExportData&) = default;
};

struct SortItemsData {
    // Equality depends on the order, so the same names in another order make a different record.
    // Nothing here prevents duplicates.
    std::vector<std::string> sortOrderList;  // item names, topmost first

    static constexpr auto Fields() {
        return std::tuple{Field{"sortOrderList", &SortItemsData::sortOrderList}};
    }
    friend bool operator==(const SortItemsData&, const SortItemsData&) = default;
};

}  // namespace vantorel
