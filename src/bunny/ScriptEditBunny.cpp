#include "bunny/ScriptEditBunny.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "bunny/BunnyLook.h"
#include "core/ControlBinding.h"
#include "core/Script.h"
#include "core/state/StateJson.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

constexpr const char* kScreen = "EditBunnyUI";
constexpr const char* kCopy = "EditBunnyUI/Bunny";
constexpr const char* kCopyPicture = "Picture";
constexpr const char* kStudyBook = "DraggableItems/StudyBook";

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

Script& ScriptEditBunny::self() {
    return static_cast<Script&>(*this);
}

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
    Script& s = self();
    if (ShopManagerScript* shop = ShopManagerScript::Instance()) shop->SettingsExitButton();
    DrawBunnyCopy();
    vt::Guarded("Edit Bunny Button", [&] { s.Find(kScreen).SetActive(true); });
}

void ScriptEditBunny::DrawBunnyCopy() {
    Script& s = self();
    vt::Guarded("Draw Bunny Copy", [&] {
        vt::Node& copy = s.Find(kCopy);
        if (vt::Node* old = copy.FindChild(kCopyPicture)) {
            old->SetName("");  // gone at the end of the frame; the new picture takes the name now
            old->Destroy();
        }
        std::unique_ptr<vt::Node> picture = s.Find("Bunny").Clone();
        picture->SetName(kCopyPicture);
        picture->SetActive(true);
        picture->SetLocalPosition({0, 0, 0});
        picture->SetLocalScale(1);
        picture->SetRotation(0);
        vt::Node& drawn = copy.AddChild(std::move(picture), 0);
        // The resting look: not caught mid-blink or mid-wave.
        bunny::Apply(drawn, nullptr, Script::mostRecentEmotionalState, "", s.bunnyColorState);
        drawn.Require("Hands/Right").SetActive(true);
        drawn.Require("Hands/RightHandWaveAnimation").SetActive(false);
    });
}

void ScriptEditBunny::ConfirmEditBunnyButton() {
    Script& s = self();
    try {
        Script::state->bunnyOrientation = PlaceOf(s.Find(kCopy));
        Script::Save("Saving bunny orientation");
        MoveBunnyOrientation();
        s.Find(kScreen).SetActive(false);
        if (ShopManagerScript* shop = ShopManagerScript::Instance()) shop->SettingsButton();
    } catch (const std::exception& e) {
        vt::log::Error(std::string("Edit Bunny Confirm catched: ") + e.what());
    }
}

void ScriptEditBunny::ResetEditBunnyButton() {
    Script& s = self();
    vt::Guarded("Reset Edit Bunny Button", [&] { Put(s.Find(kCopy), DefaultBunnyOrientation(), true); });
    PlayerOwnedItem book;
    book.x = kResetBookX;
    book.y = kResetBookY;
    StoreBookPlace(book);
    UpdateStudyBookPosition();
}

void ScriptEditBunny::CloseEditBunnyButton() {
    Script& s = self();
    vt::Guarded("Close Edit Bunny Button", [&] { s.Find(kScreen).SetActive(false); });
    if (ShopManagerScript* shop = ShopManagerScript::Instance()) shop->SettingsButton();
}

void ScriptEditBunny::MoveBunnyOrientation() {
    Script& s = self();
    vt::Guarded("Move Bunny Orientation", [&] {
        const PlayerOwnedItem& pose = Script::state->bunnyOrientation;
        Put(s.Find("Bunny"), pose, true);
        // The areas follow the bunny but stay upright: their rectangles are not turned.
        Put(s.Find("BunnyAnimationTapArea"), pose, false);
        Put(s.Find("BunnyEatingArea"), pose, false);
    });
}

void ScriptEditBunny::SaveStudyBookPosition() {
    try {
        StoreBookPlace(PlaceOf(self().Find(kStudyBook)));
        vt::log::Info("Saved book position");
    } catch (const std::exception& e) {
        vt::log::Error(std::string("SaveStudyBookPosition catched ") + e.what());
    }
}

void ScriptEditBunny::UpdateStudyBookPosition() {
    try {
        vt::PreferenceStore& prefs = *vt::Platform::Current().prefs;
        if (!prefs.HasKey(kBookPositionKey)) return;
        std::optional<PlayerOwnedItem> place = ReadPlace(prefs.GetString(kBookPositionKey));
        // The unreadable text stays stored; the next drag of the book replaces it.
        if (!place)
            throw std::runtime_error("\"" + std::string(kBookPositionKey) + "\" is not a readable place");
        Put(self().Find(kStudyBook), *place, true);
        vt::log::Info("Updated book position");
    } catch (const std::exception& e) {
        vt::log::Error(std::string("UpdateStudyBookPosition catched ") + e.what());
    }
}

void ScriptEditBunny::BindEditBunnyControls() {
    Script& s = self();
    vt::Node& ui = s.UI();
    BindClick(ui, "Settings UI/Panel/EditBunnyButton", [&s] { s.EditBunnyButton(); });
    BindClick(ui, "EditBunnyUI/ConfirmEditBunnyButton", [&s] { s.ConfirmEditBunnyButton(); });
    BindClick(ui, "EditBunnyUI/ResetEditBunnyButton", [&s] { s.ResetEditBunnyButton(); });
    BindClick(ui, "EditBunnyUI/CloseEditBunnyButton", [&s] { s.CloseEditBunnyButton(); });
}

}  // namespace vantorel
