#include "bunny/ScriptEditBunny.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "bunny/BunnyHost.h"
#include "bunny/BunnyLook.h"
#include "bunny/ScriptBunny.h"
#include "core/ControlBinder.h"
#include "core/state/StateJson.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace vantorel {
namespace {

constexpr const char* kScreen = "EditBunnyUI";
constexpr const char* kCopy = "EditBunnyUI/Bunny";
constexpr const char* kCopyPicture = "Picture";
constexpr const char* kStudyBook = "DraggableItems/StudyBook";
// From the bunny's rectangle to the name plate's centre, as the main screen places it at rest.
constexpr float kNamePlateGap = 67.8f;
constexpr float kNamePlateMargin = 8;

PlayerOwnedItem PlaceOf(const vt::Node& n) {
    PlayerOwnedItem place;
    place.x = n.LocalPosition().x;
    place.y = n.LocalPosition().y;
    place.scaleX = n.LocalScale().x;
    place.scaleY = n.LocalScale().y;
    place.rotation = n.Rotation();
    return place;
}

void Put(vt::Node& n, const PlayerOwnedItem& place, bool turn) {
    n.SetLocalPosition({place.x, place.y, n.LocalPosition().z});
    n.SetLocalScale({place.scaleX, place.scaleY, n.LocalScale().z});
    if (turn) n.SetRotation(place.rotation);
}

void StoreBookPlace(const PlayerOwnedItem& place) {
    vt::PreferenceStore& prefs = *vt::Platform::Current().prefs;
    prefs.SetString(ScriptEditBunny::kBookPositionKey, ToJson(place));
    // Like the saved state, the place survives the app being killed right after.
    prefs.Flush();
}

}  // namespace

std::optional<PlayerOwnedItem> ScriptEditBunny::ReadPlace(const std::string& json) {
    auto parsed = FromJson<PlayerOwnedItem>(json);
    if (!parsed || !parsed.ignored.empty()) return std::nullopt;
    const PlayerOwnedItem& p = *parsed.value;
    for (float v : {p.x, p.y, p.scaleX, p.scaleY, p.rotation})
        if (!std::isfinite(v)) return std::nullopt;
    // A zero scale would leave nothing to see or grab.
    if (std::fabs(p.scaleX) < 1e-3f || std::fabs(p.scaleY) < 1e-3f) return std::nullopt;
    return p;
}

void ScriptEditBunny::EditBunnyButton() {
    host_.CloseSettings();
    DrawBunnyCopy();
    vt::Guarded("Edit Bunny Button", [&] { Find(kScreen).SetActive(true); });
}

void ScriptEditBunny::DrawBunnyCopy() {
    vt::Guarded("Draw Bunny Copy", [&] {
        vt::Node& copy = Find(kCopy);
        if (vt::Node* old = copy.FindChild(kCopyPicture)) {
            old->SetName("");  // gone at the end of the frame; the new picture takes the name now
            old->Destroy();
        }
        std::unique_ptr<vt::Node> picture = Find("Bunny").Clone();
        picture->SetName(kCopyPicture);
        picture->SetActive(true);
        picture->SetLocalPosition({0, 0, 0});
        picture->SetLocalScale(1);
        picture->SetRotation(0);
        vt::Node& drawn = copy.AddChild(std::move(picture), 0);
        // The resting look: not caught mid-blink or mid-wave.
        bunny::Apply(drawn, nullptr, session_.mostRecentEmotionalState, "", bunny_.bunnyColorState);
        drawn.Require("Hands/Right").SetActive(true);
        drawn.Require("Hands/RightHandWaveAnimation").SetActive(false);
    });
}

void ScriptEditBunny::ConfirmEditBunnyButton() {
    vt::Guarded("Edit Bunny Confirm", [&] {
        state().bunnyOrientation = PlaceOf(Find(kCopy));
        Save("Saving bunny orientation");
        MoveBunnyOrientation();
        Find(kScreen).SetActive(false);
        host_.OpenSettings();
    });
}

void ScriptEditBunny::ResetEditBunnyButton() {
    vt::Guarded("Reset Edit Bunny Button", [&] { Put(Find(kCopy), DefaultBunnyOrientation(), true); });
    PlayerOwnedItem book;
    book.x = kResetBookX;
    book.y = kResetBookY;
    StoreBookPlace(book);
    UpdateStudyBookPosition();
}

void ScriptEditBunny::CloseEditBunnyButton() {
    vt::Guarded("Close Edit Bunny Button", [&] { Find(kScreen).SetActive(false); });
    host_.OpenSettings();
}

void ScriptEditBunny::MoveBunnyOrientation() {
    vt::Guarded("Move Bunny Orientation", [&] {
        const PlayerOwnedItem& pose = state().bunnyOrientation;
        Put(Find("Bunny"), pose, true);
        // The areas follow the bunny but stay upright: their rectangles are not turned.
        Put(Find("BunnyAnimationTapArea"), pose, false);
        Put(Find("BunnyEatingArea"), pose, false);
        PlaceNamePlate();
    });
}

void ScriptEditBunny::PlaceNamePlate() {
    // The name plate sits under the bunny wherever it was moved, so it never covers the bunny; above
    // it when there is no room below.
    vt::Node& bunny = Find("Bunny");
    vt::Node& plate = Find("Menu UI/BunnyName");
    const vt::Node* canvas = bunny.Root()->FindChild("Canvas");
    const vt::Vec2 screen = canvas ? canvas->Size() : vt::Vec2{750, 1334};
    const vt::Vec2 at = bunny.ScreenPosition(), half = plate.Size() * 0.5f;
    const float reach = bunny.Size().y * 0.5f * std::fabs(bunny.LocalScale().y);
    // Nor under the happy meter's bar at the bottom, while it shows.
    float floor = 0;
    if (vt::Node* meter = Find("Menu UI").FindChild("HappyMeterUI"); meter && meter->ActiveSelf())
        floor = meter->ScreenPosition().y + meter->Size().y / 2 + kNamePlateMargin;
    float y = at.y - reach - kNamePlateGap;
    if (y - half.y < floor) y = at.y + reach + kNamePlateGap;
    const float x = std::clamp(at.x, half.x, screen.x - half.x);
    plate.SetScreenPosition({x, std::clamp(y, half.y, screen.y - half.y)});
}

void ScriptEditBunny::SaveStudyBookPosition() {
    vt::Guarded(vt::GuardPolicy::Prefixed("SaveStudyBookPosition catched "), [&] {
        StoreBookPlace(PlaceOf(Find(kStudyBook)));
        vt::log::Info("Saved book position");
    });
}

void ScriptEditBunny::UpdateStudyBookPosition() {
    vt::Guarded(vt::GuardPolicy::Prefixed("UpdateStudyBookPosition catched "), [&] {
        vt::PreferenceStore& prefs = *vt::Platform::Current().prefs;
        if (!prefs.HasKey(kBookPositionKey)) return;
        std::optional<PlayerOwnedItem> place = ReadPlace(prefs.GetString(kBookPositionKey));
        // The unreadable text stays stored; the next drag of the book replaces it.
        if (!place)
            throw std::runtime_error("\"" + std::string(kBookPositionKey) + "\" is not a readable place");
        Put(Find(kStudyBook), *place, true);
        vt::log::Info("Updated book position");
    });
}

void ScriptEditBunny::BindControls(ControlBinder& bind) {
    bind.Click("Settings UI/Panel/EditBunnyButton", [this] { EditBunnyButton(); });
    bind.Click("EditBunnyUI/ConfirmEditBunnyButton", [this] { ConfirmEditBunnyButton(); });
    bind.Click("EditBunnyUI/ResetEditBunnyButton", [this] { ResetEditBunnyButton(); });
    bind.Click("EditBunnyUI/CloseEditBunnyButton", [this] { CloseEditBunnyButton(); });
}

}  // namespace vantorel
