/*
 * Strips the main screen down for a picture, draws the scene into a PNG and restores the screen.
 * The drawing hides nothing itself, so a caller brackets WriteSharePicture between Enter and
 * Leave. Enter records each change as it makes it, which lets Leave undo even an Enter that threw
 * halfway.
 */
#include "engagement/ScreenshotShare.h"

#include <system_error>

#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/World.h"
#include "platform/prefs/DataFolder.h"
#include "platform/render/Capture.h"

namespace vantorel {
namespace {
// Names the picture keeps while the rest of the menu is hidden.
bool KeptInPicture(const std::string& name) {
    // These children keep whatever visibility they have; Enter switches on only the title.
    return name == "BunnyName" || name == "VantorelText" || name == "PreviewShameText";
}
// An invisible or empty name is not moved by Enter.
bool NameShown(vt::Node& bunnyName) {
    if (!bunnyName.ActiveInHierarchy()) return false;
    vt::Node* label = bunnyName.Find("BunnyNameText");
    auto* text = label ? label->GetComponent<vt::Text>() : nullptr;
    return text && !text->text.empty();
}
// A phone-sized picture, sharp enough to post.
constexpr int kSharePixelWidth = 1080;
}  // namespace

// Each Enter needs its Leave before the next one: a second Enter would record the hidden children
// as inactive, and Leave would then keep them hidden.
void CleanRoomView::Enter(vt::Node& ui) {
    vt::Node& menu = ui.Require("Menu UI");
    vt::Node& title = menu.Require("VantorelText");
    vt::Node& bunnyName = menu.Require("BunnyName");
    // The result is unused; the lookup throws before anything has changed if the object is
    // missing.
    menu.Require("HappyMeterUI");
    if (NameShown(bunnyName)) {
        vt::Vec3 p = bunnyName.LocalPosition();
        bunnyName_ = &bunnyName;
        bunnyNameX_ = p.x;
        bunnyName.SetLocalPosition({0, p.y, p.z});
    }
    title_ = &title;
    title.SetActive(true);
    for (std::size_t i = 0; i < menu.ChildCount(); ++i) {
        vt::Node& child = *menu.Child(i);
        if (KeptInPicture(child.Name())) continue;
        // Recorded before hiding, so children that were already hidden stay hidden after Leave.
        menuChildren_.push_back({&child, child.ActiveSelf()});
        child.SetActive(false);
    }
    vt::Node& study = ui.Require("Study UI");
    // Remembered only when it was open, so that Leave does not open a closed study screen.
    if (study.ActiveSelf()) {
        studyUI_ = &study;
        study.SetActive(false);
    }
}

void CleanRoomView::Leave() {
    for (const Shown& s : menuChildren_)
        if (vt::Node* n = s.node.Get()) n->SetActive(s.active);
    menuChildren_.clear();
    // The stored x tells whether the name was moved. Only x is put back; y and z are read afresh.
    if (vt::Node* name = bunnyName_.Get(); name && bunnyNameX_) {
        vt::Vec3 p = name->LocalPosition();
        name->SetLocalPosition({*bunnyNameX_, p.y, p.z});
    }
    bunnyNameX_.reset();
    if (vt::Node* study = studyUI_.Get()) study->SetActive(true);
    studyUI_ = {};
    if (vt::Node* title = title_.Get()) title->SetActive(false);
    title_ = {};
}

std::filesystem::path SharePictureFile() {
    return vt::Platform::Current().cacheFolder / "shared img.png";
}

bool WriteSharePicture(std::string* error) {
    auto& platform = vt::Platform::Current();
    if (!platform.world) {
        if (error) *error = "no scene to draw";
        return false;
    }
    if (!vt::EnsurePrivateFolder(platform.cacheFolder, error)) return false;
    vt::Node& root = platform.world->Root();
    vt::Node* canvas = root.FindChild("Canvas");
    // Without a canvas the size is 750 by 1334, which at 1080 pixels wide makes about 1334 * 1080
    // / 750 = 1921 high if the proportions are kept.
    vt::Vec2 size = canvas ? canvas->Size() : vt::Vec2{750, 1334};
    return vt::RenderToRgbPng(root, size, kSharePixelWidth, SharePictureFile(), platform.assetFolder.string(),
                              error);
}

}  // namespace vantorel
