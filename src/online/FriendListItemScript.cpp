/*
 * Fills one friend row from the saved friend list and passes its buttons on to the
 * MultiplayerScript instance, if there is one. The address shown in the row is the key for both,
 * so it must be in place before Awake runs. Deleting takes repeated taps, counted in
 * deleteCounter, and the other buttons reset that count.
 */
#include "online/FriendListItemScript.h"

#include <cmath>
#include <string>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "online/MultiplayerScript.h"
#include "online/OnlineUi.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"

namespace vantorel {

void FriendListItemScript::Awake() {
    vt::Guarded("Friend List Item", [&] {
        const std::string email = Email();
        for (const Friend& f : Session().state->friendList) {
            if (f.email != email) continue;
            // Rounded to whole hours, halves away from zero: 2.5 shows "3 hrs" and 12.4 shows "12
            // hrs". The integer cast keeps std::to_string from adding decimals.
            online::SetText(
                GetNode().Require("StudyHoursText"),
                std::to_string(static_cast<long long>(std::round(f.multiplayerData.studyHours))) + " hrs");
            online::SetText(GetNode().Require("BunnyNameText"), f.multiplayerData.bunnyName);
            break;
        }
    });
    ControlBinder bind(GetNode());
    bind.Click("InviteButton", [this] { InviteButton(); });
    bind.Click("JoinButton", [this] { JoinButton(); });
    bind.Click("LeaveButton", [this] { LeaveButton(); });
    bind.Click("DeleteButton", [this] { DeleteFriendListItem(); });
    bind.Report("Friend List Item Bind Controls");
}

// Read from the label on each call, so no second copy can fall out of step. Empty when the node
// has no text component.
std::string FriendListItemScript::Email() const {
    auto* text = GetNode().Require("EmailText").GetComponent<vt::Text>();
    return text ? text->text : "";
}

void FriendListItemScript::InviteButton() {
    // Another action between two delete taps cancels the pending confirmation.
    deleteCounter = 0;
    if (MultiplayerScript* m = MultiplayerScript::Instance()) m->StartInvite(Email());
}

void FriendListItemScript::JoinButton() {
    deleteCounter = 0;
    if (MultiplayerScript* m = MultiplayerScript::Instance()) m->StartJoin(Email());
}

void FriendListItemScript::LeaveButton() {
    deleteCounter = 0;
    if (MultiplayerScript* m = MultiplayerScript::Instance()) m->Leave(Email());
}

void FriendListItemScript::DeleteFriendListItem() {
    ++deleteCounter;
    const std::string email = Email();
    // With a threshold of 2, the first tap makes the counter 1 and only asks; the second makes it
    // 2 and goes on to delete.
    if (deleteCounter < deleteThreshold) {
        MultiplayerScript::ShowMessage(
            "Are you sure you want to delete " + email + "? Tap delete again to confirm.",
            MultiplayerScript::kRed);
        return;
    }
    deleteCounter = 0;
    // Stays -1 when the row's name does not start with a number or the number does not fit an int;
    // a row named "3" gives 3.
    int index = -1;
    try {
        index = std::stoi(GetNode().Name());
    } catch (const std::exception&) {
    }
    // The controller rebuilds the rows, this one included: nothing of this row is used after the call.
    if (MultiplayerScript* m = MultiplayerScript::Instance()) m->Delete(email, index);
}

}  // namespace vantorel
