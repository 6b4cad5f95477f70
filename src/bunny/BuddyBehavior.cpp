/*
 * Gives the buddy bunnies in the room a face and a book, and switches them between blinking and
 * studying. EquipBuddyBunnies builds the child pictures and then adds the component, which finds
 * them again by name. From then on Update compares the main bunny's latest action in the session
 * with `blinkLoop_`: a nonzero id means the idle loop is in charge, zero means the study pose is.
 * The two must not overlap, because both set the same pictures.
 */
#include "bunny/BuddyBehavior.h"

#include <array>
#include <string>

#include "core/AppSession.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/World.h"
#include "platform/random/Random.h"

namespace vantorel {
namespace {

float RandomRange(float a, float b) {
    return vt::Platform::Current().random->Range(a, b);
}

// Without a session the answer is no, so the buddies blink.
bool MainBunnyStudies() {
    const AppSession* session = AppSession::TryCurrent();
    if (!session) return false;
    const std::string& action = session->mostRecentBunAction;
    return action == "study1" || action == "study2";
}

void HideChildren(vt::Node& n) {
    for (std::size_t i = 0; i < n.ChildCount(); ++i) n.Child(i)->SetActive(false);
}

vt::Node& AddPicture(vt::Node& parent, const char* name, const std::string& sprite, bool active) {
    vt::Node& n = parent.CreateChild(name);
    n.SetSize(parent.Size());
    auto& image = n.AddComponent<vt::Image>(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;  // the buddy itself takes the touches
    n.SetActive(active);
    return n;
}

}  // namespace

void BuddyBehavior::Start() {
    StartBlinkLoop();
}

// Without a world `blinkLoop_` stays 0, and Update tries again on its next call while nobody
// studies.
void BuddyBehavior::StartBlinkLoop() {
    if (vt::World* world = GetWorld()) blinkLoop_ = world->GetCoroutines().Start(BlinkLoop(), &GetNode());
}

vt::Task BuddyBehavior::BlinkLoop() {
    vt::Node& buddy = GetNode();
    for (;;) {
        co_await vt::Wait(RandomRange(3, 4));
        vt::Node* expressions = buddy.FindChild("Expressions");
        if (!expressions) co_return;
        // This also clears the study face: when studying ends, Update only restarts the loop, so
        // the pose stays until the first wait of 3 to 4 seconds is over.
        HideChildren(*expressions);
        if (vt::Node* book = buddy.FindChild("studyBook")) book->SetActive(false);
        if (vt::Node* blink = expressions->FindChild("blink")) blink->SetActive(true);
        co_await vt::Wait(RandomRange(0.1f, 0.2f));
        if (vt::Node* blink = expressions->FindChild("blink")) blink->SetActive(false);
        if (vt::Node* normal = expressions->FindChild("normal")) normal->SetActive(true);
    }
}

void BuddyBehavior::Update(float) {
    bool studies = MainBunnyStudies();
    // The loop is stopped before the pose is set, since it would otherwise hide the study face and
    // the book at its next blink. The zero id keeps this branch from running again until the loop
    // has been restarted.
    if (studies && blinkLoop_) {
        if (vt::World* world = GetWorld()) world->GetCoroutines().Stop(blinkLoop_);
        blinkLoop_ = 0;
        vt::Node& buddy = GetNode();
        if (vt::Node* expressions = buddy.FindChild("Expressions")) {
            HideChildren(*expressions);
            if (vt::Node* studying = expressions->FindChild("studying")) studying->SetActive(true);
        }
        if (vt::Node* book = buddy.FindChild("studyBook")) book->SetActive(true);
    } else if (!studies && !blinkLoop_) {
        StartBlinkLoop();
    }
}

void EquipBuddyBunnies(vt::Node& uiContainer) {
    static constexpr std::array<const char*, 6> kColours = {"Brown", "White",  "Gray",
                                                            "Black", "Orange", "Pink"};
    for (const char* containerName : {"DraggableItems", "DraggableItemsBehindBun"}) {
        vt::Node* container = uiContainer.FindChild(containerName);
        if (!container) continue;
        for (const char* colour : kColours) {
            for (const char* ears : {"Lop", "Normal"}) {
                const std::string name = std::string("buddy") + colour + ears;
                vt::Node* buddy = container->FindChild(name);
                // A buddy that already has the component is passed over, so a second call does not
                // add a second set of pictures.
                if (!buddy || buddy->GetComponent<BuddyBehavior>()) continue;
                // The room object draws the body; the face changes on top of it.
                if (auto* image = buddy->GetComponent<vt::Image>()) image->sprite = "bunny/buddies/" + name;
                // Black buddies use separate face pictures: buddyBlackLop gets face_open_light,
                // buddyPinkLop gets face_open.
                const std::string ink = std::string(colour) == "Black" ? "_light" : "";
                vt::Node& expressions = buddy->CreateChild("Expressions");
                expressions.SetSize(buddy->Size());
                AddPicture(expressions, "normal", "bunny/buddies/face_open" + ink, true);
                AddPicture(expressions, "blink", "bunny/buddies/face_blink" + ink, false);
                AddPicture(expressions, "studying", "bunny/buddies/face_study" + ink, false);
                AddPicture(*buddy, "studyBook", "bunny/buddies/book", false);
                buddy->AddComponent<BuddyBehavior>();
            }
        }
    }
}

}  // namespace vantorel
