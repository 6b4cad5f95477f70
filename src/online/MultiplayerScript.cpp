/*
 * Runs the multiplayer page: it publishes the user's room as one JSON record in the cloud
 * database, switches that record's public flag and keeps the friend list. Button and field events
 * arrive through BindControls. The two cloud writes are coroutines that wait for their task and
 * change and save the session state only when it succeeded, so a failed write leaves the stored
 * flags as they were. The state can be replaced or dropped during such a wait, so it is fetched
 * again afterwards. Awake has to find the page's nodes before the friend list can be drawn, and
 * outcomes are told through the one message line.
 */
#include "online/MultiplayerScript.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "core/state/StateJson.h"
#include "online/FriendListItemScript.h"
#include "online/OnlineUi.h"
#include "online/RoomKey.h"
#include "platform/Platform.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/AuthService.h"
#include "platform/services/CloudConfig.h"
#include "platform/services/CloudDatabase.h"
#include "platform/services/Links.h"
#include "store/RoomDrag.h"

namespace vantorel {
namespace {

constexpr const char* kPage = "Store UI/MultiplayerUI";
// That is 10,000,000 ticks a second times 3,600 seconds, so a tick is 100 nanoseconds. Being a
// double, it keeps the fractions of an hour.
constexpr double kTicksPerHour = 36'000'000'000.0;

// Null both when there is no sign-in service and when nobody is signed in; callers treat the two
// alike.
const vt::CloudUser* CurrentUser() {
    vt::AuthService* auth = vt::Platform::Current().auth;
    return auth ? auth->CurrentUser() : nullptr;
}

// The task of a database call, or a failed one when the cloud is not set up or the key is unusable.
std::shared_ptr<vt::CloudTask> Refused(const std::string& why) {
    // The task has failed before it is returned, so a caller waits for it and reads its error with
    // the same code as for a real call.
    auto t = std::make_shared<vt::CloudTask>();
    t->Fail("", why);
    return t;
}

// Writes the whole record under the user's key, so what is not in `json` is not part of the
// published room.
std::shared_ptr<vt::CloudTask> PutRoom(const std::optional<std::string>& key, std::string json) {
    vt::CloudDatabase* db = vt::Platform::Current().database;
    if (!db) return Refused("the cloud services are not set up");
    if (!key) return Refused("the address gives no room key");
    return db->SetRawJsonValue("multiplayer/" + *key, std::move(json));
}

// Writes the one flag inside the record, so the room's items need not be sent again.
std::shared_ptr<vt::CloudTask> PutToggle(const std::optional<std::string>& key, bool value) {
    vt::CloudDatabase* db = vt::Platform::Current().database;
    if (!db) return Refused("the cloud services are not set up");
    if (!key) return Refused("the address gives no room key");
    return db->SetValue("multiplayer/" + *key + "/publicToggle", value);
}

// The comparison is exact. AddFriendConfirm passes lower-cased addresses, so the configured
// entries must be in lower case to match.
bool Listed(const std::vector<std::string>& list, const std::string& address) {
    return std::find(list.begin(), list.end(), address) != list.end();
}

}  // namespace

// Looked up anew at each call instead of being kept, so no pointer can outlive the page. Null when
// the interface, the page or its component is not there.
MultiplayerScript* MultiplayerScript::Instance() {
    vt::Node* ui = Session().FindUI();
    vt::Node* page = ui ? ui->Find(kPage) : nullptr;
    return page ? page->GetComponent<MultiplayerScript>() : nullptr;
}

// Static, so it finds the line by its path from the session rather than through `message_`; the
// fetch of a visit's room calls it without a page object at hand.
void MultiplayerScript::ShowMessage(std::string_view text, const char* hex) {
    vt::Guarded("Multiplayer Message", [&] {
        vt::Node& msg = Session().Find(std::string(kPage) + "/Message");
        online::SetText(msg, text);
        if (auto* t = msg.GetComponent<vt::Text>()) t->color = online::HexToRgb(hex);
    });
}

// The look-ups come first because GenerateFriendList needs the list and its row template. The
// preview's effects are filled before ShowLastSnapshot runs, which expects to find them. The
// separate guards let the controls be bound even when one of the first two steps fails.
void MultiplayerScript::Awake() {
    vt::Guarded("Multiplayer Awake", [&] {
        vt::Node& n = GetNode();
        message_ = &n.Require("Message");
        rowTemplate_ = &n.Require("Prefabs/FriendRow");
        content_ = &n.Require("FriendList/Scrollable/Content");
    });
    vt::Guarded("Preview Exceptions", [&] { FillPreviewExceptions(); });
    BindControls();
    GenerateFriendList();
    DisplayPublicToggle();
    Run(ShowLastSnapshot());
}

// The effects that fill the room and the sparkler are drawn unscaled in the preview, above its copies:
// each gets a still copy of its own, hidden until a published room shows it.
void MultiplayerScript::FillPreviewExceptions() {
    vt::Node& exceptions = GetNode().Require("Preview/PreviewExceptions");
    vt::Node* ui = Session().FindUI();
    vt::Node* items = ui ? ui->FindChild("DraggableItems") : nullptr;
    if (!items) return;
    for (const char* name : {"rain", "snow", "fireflies", "bubbles", "fallleaves", "sparkler"}) {
        vt::Node* source = items->FindChild(name);
        // A name already present is left alone, so calling this again adds no second copy.
        if (!source || exceptions.FindChild(name)) continue;
        std::unique_ptr<vt::Node> copy = source->Clone();
        if (auto* drag = copy->GetComponent<DragScript>()) drag->SetEnabled(false);
        // A weather effect is merely switched on and off later, so its place and size are fixed
        // here. The sparkler gets both from the published item when the preview places it.
        if (std::string_view(name) != "sparkler") {
            copy->SetLocalPosition({0, 0, 0});
            copy->SetLocalScale({kPreviewScale, kPreviewScale, 1});
        }
        copy->SetActive(false);
        exceptions.AddChild(std::move(copy));
    }
}

// If this runs before Awake has found the list, the redraw is skipped, and Awake does it itself.
void MultiplayerScript::OnEnable() {
    vt::Guarded("Multiplayer On Enable", [&] { online::SetText(GetNode().Require("Message"), ""); });
    // A cloud load may have replaced the friends and the privacy flag since the page was last shown.
    if (content_) {
        GenerateFriendList();
        DisplayPublicToggle();
    }
}

void MultiplayerScript::BindControls() {
    ControlBinder bind(GetNode());
    bind.Click("SnapshotRoom", [this] { SnapshotRoomButton(); });
    // Called when the user moves the switch; DisplayPublicToggle sets it without notifying, so a
    // redraw does not arrive here.
    bind.Toggle("PublicToggle", [this](bool v) { PublicToggleOnValueChanged(v); });
    bind.Click("AddFriendButton", [this] { AddFriendButton(); });
    // The field is hidden under a guard of its own, so the typed address is still handled if
    // hiding it fails.
    bind.EndEdit("FriendList/AddFriendInputFieldHidden", [this](const std::string& text) {
        vt::Guarded("Add Friend Input",
                    [&] { GetNode().Require("FriendList/AddFriendInputFieldHidden").SetActive(false); });
        AddFriendConfirm(text);
    });
    bind.Click("HelpButton", [this] { HelpButton(); });
    bind.Report("Multiplayer Bind Controls");
}

// Hands the coroutine to the world's scheduler together with this page's node. Without a world the
// task is dropped.
void MultiplayerScript::Run(vt::Task task) {
    if (vt::World* world = GetWorld()) world->GetCoroutines().Start(std::move(task), &GetNode());
}

// ---- publishing

void MultiplayerScript::SnapshotRoomButton() {
    Run(SaveSnapshot());
}

// The state must exist; SaveSnapshot checks that first. Blocks of 54,000,000,000 and
// 18,000,000,000 ticks give 1.5 + 0.5 = 2 hours, and no blocks give 0.
double MultiplayerScript::LifetimeStudyHours() {
    double hours = 0;
    for (const SessionBlock& b : Session().state->stats.sessionBlocks)
        hours += static_cast<double>(b.sessionEnded - b.sessionStarted) / kTicksPerHour;
    return hours;
}

// Builds the record from the current state, writes it, and on success makes it the stored snapshot
// from which the preview is drawn.
vt::Task MultiplayerScript::SaveSnapshot() {
    vt::Node* button = GetNode().Find("SnapshotRoom");
    if (!button || !Session().state) co_return;
    // Off until the write has ended, so a second press cannot start another publish meanwhile. A
    // return added before the wait has to switch it on again, as the account refusal does.
    online::SetInteractable(*button, false);
    const vt::CloudUser* user = CurrentUser();
    if (!user || !user->emailVerified) {
        ShowMessage(user ? "Please verify your email before refreshing" : kLogInFirst, kRed);
        online::SetInteractable(*button, true);
        co_return;
    }
    const State& s = *Session().state;
    // The record is a copy of its own, because it is used after the wait, when `s` may refer to a
    // state that is gone.
    Multiplayer record;
    record.bunnyName = s.bunnyName.value_or("");
    record.bunnyOrientation = s.bunnyOrientation;
    // Hidden items are left out. Copies of a room start with their items hidden, so a missing item
    // and a hidden one look the same there.
    for (const PlayerOwnedItem& item : s.ownedItems)
        if (item.visible) record.ownedItems.push_back(item);
    // Carries the present privacy choice over; a fresh record would otherwise overwrite it with
    // its default.
    record.publicToggle = s.multiplayerSnapshot.publicToggle;
    record.studyHours = LifetimeStudyHours();
    char hours[32];
    // to_chars writes no terminating zero, so the text is built from the start and the returned
    // end. The shortest form of a double fits easily in 32 characters.
    auto written = std::to_chars(hours, hours + sizeof hours, record.studyHours);
    vt::log::Info("Lifetime study hours: " + std::string(hours, written.ptr));
    ShowMessage("Refreshing scene...", kGreen);
    auto task = PutRoom(online::RoomKey(user->email), ToJson(record));
    co_await vt::Until([&task] { return task->IsCompleted(); });
    // Keeps the progress message up for a moment even when the write ends at once.
    co_await vt::Wait(1);
    // Looked up again, as the pointer taken before the wait may no longer be good.
    if (vt::Node* b = GetNode().Find("SnapshotRoom")) online::SetInteractable(*b, true);
    if (task->IsFaulted() || !Session().state) {
        vt::log::Info("fail");
        vt::log::Error("Refresh failed: " + task->ErrorMessage());
        ShowMessage("Refresh failed", kRed);
        co_return;
    }
    vt::log::Info("success");
    ShowMessage("Refresh success", kGreen);
    // A cloud load during the wait replaced the state: the record is published, so it is this one's too.
    State& now = *Session().state;
    // From here on the preview has a room to show and SavePublicToggle no longer refuses.
    now.isFirstMultiplayerSnapshot = false;
    now.multiplayerSnapshot = std::move(record);
    Session().Save("Saving last snapshot multiplayer");
    // Started after the snapshot is stored, since the preview reads it from the state.
    Run(ShowLastSnapshot());
}

// ---- privacy

void MultiplayerScript::PublicToggleOnValueChanged(bool value) {
    // A value equal to the stored flag needs no write. Past this test the two differ, which is why
    // SavePublicToggle can flip the stored flag without being given the value.
    if (!Session().state || value == Session().state->multiplayerSnapshot.publicToggle) return;
    Run(SavePublicToggle());
}

vt::Task MultiplayerScript::SavePublicToggle() {
    const vt::CloudUser* user = CurrentUser();
    if (!user) {
        ShowMessage(kLogInFirst, kRed);
        co_return;
    }
    if (!user->emailVerified) {
        ShowMessage("Please verify your email before saving public settings!", kRed);
        co_return;
    }
    // The toggle is one field inside the published record, so a room has to have been published
    // before it can be written.
    if (Session().state->isFirstMultiplayerSnapshot) {
        ShowMessage("Please click 'Refresh' before changing privacy settings!", kRed);
        co_return;
    }
    ShowMessage("Saving privacy settings...", kGreen);
    // With false stored and the switch moved to true, this gives true. It is fixed before the
    // wait, so that the value stored afterwards is the one that was sent.
    bool wanted = !Session().state->multiplayerSnapshot.publicToggle;
    auto task = PutToggle(online::RoomKey(user->email), wanted);
    co_await vt::Until([&task] { return task->IsCompleted(); });
    if (task->IsFaulted() || !Session().state) {
        vt::log::Info("fail");
        vt::log::Error("Saving privacy settings failed: " + task->ErrorMessage());
        ShowMessage("Saving privacy settings failed", kRed);
        co_return;
    }
    vt::log::Info("success");
    ShowMessage("Saving privacy settings success", kGreen);
    // The node now holds `wanted`; the stored flag follows it (a flip, unless a load changed it meanwhile).
    Session().state->multiplayerSnapshot.publicToggle = wanted;
    Session().Save("Saving toggle change");
    DisplayPublicToggle();
}

void MultiplayerScript::DisplayPublicToggle() {
    if (!Session().state) return;
    vt::Guarded("Display Public Toggle", [&] {
        bool on = Session().state->multiplayerSnapshot.publicToggle;
        auto* toggle = GetNode().Require("PublicToggle").GetComponent<vt::Toggle>();
        if (!toggle) throw std::runtime_error("PublicToggle is not a toggle");
        // A plain set would notify PublicToggleOnValueChanged of a change the user did not make.
        toggle->SetIsOnWithoutNotify(on);
        online::SetText(GetNode().Require("PrivacyDescription"),
                        on ? "Your room is public. Visitors can access your room or invite you."
                           : "Your room is private. Visitors cannot access your room or invite you.");
    });
}

// ---- friends

void MultiplayerScript::GenerateFriendList() {
    // Redraws the whole list from the state. It has to be called after each change to the friends,
    // because the rows are numbered by position.
    if (!Session().state) return;
    vt::Guarded("Generate Friend List", [&] {
        vt::Node* content = content_.Get();
        vt::Node* row = rowTemplate_.Get();
        if (!content || !row) throw std::runtime_error("the friend list or its row template is missing");
        // Old rows are dropped rather than reused, so no row can keep the address of a friend who
        // has moved or gone.
        for (std::size_t i = 0; i < content->ChildCount(); ++i) content->Child(i)->Destroy();
        const auto& friends = Session().state->friendList;
        const float h = row->Size().y;
        float y = 0;
        for (std::size_t i = 0; i < friends.size(); ++i) {
            std::unique_ptr<vt::Node> copy = row->Clone();
            // The row is named after the friend's index in the list, so the first is "0".
            copy->SetName(std::to_string(i));
            copy->SetActive(true);
            copy->SetLocalPosition(0, y);
            // Rows go downwards with a gap of 10. With a height of 40 they stand at 0, -50 and
            // -100, and three of them give the content a height of 150 below.
            y -= h + 10;
            vt::Node& placed = content->AddChild(std::move(copy));
            online::SetText(placed.Require("EmailText"), friends[i].email);
            placed.AddComponent<FriendListItemScript>();
        }
        content->SetSize(row->Size().x, (h + 10) * static_cast<float>(friends.size()));
    });
}

// The account is checked here, before the field opens; AddFriendConfirm does not check it again.
void MultiplayerScript::AddFriendButton() {
    const vt::CloudUser* user = CurrentUser();
    if (!user) return ShowMessage(kLogInFirst, kRed);
    if (!user->emailVerified) return ShowMessage("Please verify your email before adding a friend", kRed);
    vt::Guarded("Add Friend Button", [&] {
        vt::Node& field = GetNode().Require("FriendList/AddFriendInputFieldHidden");
        // Shown first, then emptied and focused, so that an address typed earlier does not come
        // back.
        field.SetActive(true);
        online::SetInputText(field, "");
        if (auto* f = field.GetComponent<vt::InputField>()) f->Focus();
    });
}

// Tests the address against a chain of refusals, of which the first that applies is shown. An
// address that passes is stored, saved and drawn as a new row.
void MultiplayerScript::AddFriendConfirm(const std::string& typed) {
    ShowMessage("", kGreen);
    if (!Session().state) return;
    // Trimmed and lower-cased before it is compared or stored, so the same address typed with
    // capitals or spaces counts as already added.
    std::string email = online::AsciiLower(online::Trim(typed));
    const vt::CloudUser* user = CurrentUser();
    std::string own = user ? online::AsciiLower(user->email) : "";
    const vt::CloudConfig* config = vt::Platform::Current().cloud;
    // Static, so the two references below have something lasting to refer to when there is no
    // configuration.
    static const std::vector<std::string> none;
    const auto& developers = config ? config->developers : none;
    const auto& blocked = config ? config->blocked : none;
    // When signed out, `own` is empty and never counts as a developer, even if the list held an
    // empty entry.
    bool developer = !own.empty() && Listed(developers, own);
    auto& friends = Session().state->friendList;
    const char* refusal = nullptr;
    if (email.empty()) {
        refusal = "Please enter valid email address";
    } else if (email.find('@') == std::string::npos) {
        refusal = "Email address is missing @ symbol";
    } else if (std::any_of(friends.begin(), friends.end(),
                           [&](const Friend& f) { return f.email == email; })) {
        refusal = "Friend already added!";
    } else if (email == own && !developer) {
        refusal = "You cannot add yourself as a friend!";
    } else if (Listed(blocked, email) && !developer) {
        refusal = "Nice try, but you cannot add the devs :)!";
    } else if (!online::RoomKey(email)) {
        // Its room could never be fetched: no key can name it.
        refusal = "Please enter valid email address";
    }
    if (refusal) return ShowMessage(refusal, kRed);
    Friend f;
    f.email = email;
    friends.push_back(std::move(f));
    Session().Save("Saving new friend: " + email);
    GenerateFriendList();
}

// With no configuration, no link in it or no service to open it, the press is logged and nothing
// opens.
void MultiplayerScript::HelpButton() {
    vt::log::Info("Opening yt link");
    const vt::CloudConfig* config = vt::Platform::Current().cloud;
    std::string link = config ? config->Link("multiplayerHelp") : "";
    if (vt::Links* links = vt::Platform::Current().links; links && !link.empty()) links->Open(link);
}

}  // namespace vantorel
