/*
 * Handles the buttons that lead out of the app: sharing a picture of the room, asking for a store
 * review, opening configured links and toggling the pop-ups around them. A share runs as one
 * coroutine that hides the menu, waits for the frame to end, writes the picture, hands it to the
 * links service, restores the menu and reports the outcome. `sharing_` keeps a second share from
 * starting meanwhile. InitAndroidInAppReview has to run before a review request, because
 * `reviewClient_` starts false and the request then ends with an error.
 */
#include "engagement/ScriptSharing.h"

#include <string>

#include "core/ControlBinder.h"
#include "engagement/ScreenshotShare.h"
#include "engagement/SocialLinks.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/services/Links.h"

namespace vantorel {
namespace {
constexpr const char* kNotice = "ShareNotice";
}  // namespace

void ScriptSharing::ShareButton() {
    if (sharing_) return;
    StartTask(TakeScreenshotAndShare());
}

vt::Task ScriptSharing::TakeScreenshotAndShare() {
    sharing_ = true;
    // The view is a local of the coroutine, so it stays alive across the wait and the room stays
    // clean until Leave.
    CleanRoomView view;
    bool ready = vt::Guarded("Take Screenshot And Share", [&] { view.Enter(UI()); });
    // The hidden menu must be gone from the frame before the room is drawn.
    co_await vt::EndOfFrame();
    // Becomes true only once the picture is written and handed to a links service. A failed Enter,
    // a failed write or an absent service leaves it false, and the notice then shows its NotShared
    // text.
    bool shared = false;
    if (ready) {
        std::string error;
        if (WriteSharePicture(&error)) {
            if (auto* links = vt::Platform::Current().links) {
                links->Share(SharePictureFile().string(),
                             "Study with me! " + SocialLinks::Get().Link("share"));
                shared = true;
            }
        } else {
            vt::log::Error("The picture to share could not be saved: " + error);
        }
    }
    // The branches above all fall through to here. An early co_return among them would skip this
    // clean-up and leave `sharing_` true, so later presses of the share button would be ignored.
    view.Leave();
    sharing_ = false;
    ShowShareNotice(shared);
}

void ScriptSharing::ShowShareNotice(bool shared) {
    vt::Guarded("Share Notice", [&] {
        // Exactly one of the two texts is switched on, and before the notice itself appears, so
        // the result of an earlier share is not shown again.
        vt::Node& panel = Find(std::string(kNotice) + "/Panel");
        panel.Require("Shared").SetActive(shared);
        panel.Require("NotShared").SetActive(!shared);
        Find(kNotice).SetActive(true);
    });
}

void ScriptSharing::CloseShareNotice() {
    vt::Guarded("Close Share Notice", [&] { Find(kNotice).SetActive(false); });
}

void ScriptSharing::InitAndroidInAppReview() {
    reviewClient_ = vt::Platform::Current().links != nullptr;
}

void ScriptSharing::StartAndroidRequestStoreReview() {
    StartTask(AndroidRequestStoreReview());
}

vt::Task ScriptSharing::AndroidRequestStoreReview() {
    vt::log::Info("AndroidRequestStoreReview() beginning");
    // The answer to a request comes on a later frame, as the platform's would.
    co_await vt::NextFrame();
    // The service is looked up after the wait, not carried across it, and is tested along with the
    // flag set at start-up.
    auto* links = vt::Platform::Current().links;
    if (!reviewClient_ || !links) {
        vt::log::Error("Requesting Android In-app Review failed: ReviewClientNotReady");
        co_return;
    }
    links->RequestReview();
    co_await vt::NextFrame();
    vt::log::Info("AndroidRequestStoreReview() end");
}

void ScriptSharing::QuilletAd() {
    OpenConfiguredLink("quillet");
}

void ScriptSharing::ToggleMusicCreditPopUp(bool flag) {
    vt::Guarded("Toggle Music Credit Pop Up", [&] { Find("Settings UI/musicCreditsPopup").SetActive(flag); });
}

void ScriptSharing::ToggleFaqPopUp(bool flag) {
    vt::Guarded("Toggle Faq Pop Up", [&] { Find("Settings UI/Faqlinkpop").SetActive(flag); });
}

void ScriptSharing::OpenFaqLink() {
    OpenConfiguredLink("faq");
}

void ScriptSharing::BindControls(ControlBinder& bind) {
    bind.Click("Menu UI/Hamburger/Content/shareButton", [this] { ShareButton(); });
    bind.Click(std::string(kNotice) + "/Panel/CloseShareNotice", [this] { CloseShareNotice(); });
    // The parentheses below belong to the controls' names: "ToggleFaqPopUp(true)" is looked up
    // literally, and the argument actually passed is the one in the lambda. Renaming a control in
    // the scene means changing its path here.
    const std::string panel = "Settings UI/Panel/";
    bind.Click(panel + "ToggleMusicCreditPopUp(true)", [this] { ToggleMusicCreditPopUp(true); });
    bind.Click(panel + "ToggleFaqPopUp(true)", [this] { ToggleFaqPopUp(true); });
    bind.Click("Settings UI/musicCreditsPopup/Panel/ToggleMusicCreditPopUp(false)",
               [this] { ToggleMusicCreditPopUp(false); });
    bind.Click("Settings UI/Faqlinkpop/Panel/ToggleFaqPopUp(false)", [this] { ToggleFaqPopUp(false); });
    bind.Click("Settings UI/Faqlinkpop/Panel/OpenFaqLink", [this] { OpenFaqLink(); });
}

}  // namespace vantorel
