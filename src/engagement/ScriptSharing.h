#pragma once
// What leaves the app for the desktop: the shared picture of the room, the store review request after
// a session, the maker's other app, and the small link pop-ups of the settings.
#include "core/ScriptPart.h"
#include "platform/engine/Coroutine.h"

namespace vantorel {

class ControlBinder;

class ScriptSharing : public ScriptPart {
  public:
    using ScriptPart::ScriptPart;

    // Starts TakeScreenshotAndShare; a press while a share runs is ignored.
    void ShareButton();
    // Hides the menu, draws the room into a picture, hands it to the desktop and puts the menu back,
    // whatever failed on the way; a picture that was not written is never shared.
    vt::Task TakeScreenshotAndShare();
    bool Sharing() const { return sharing_; }
    void CloseShareNotice();

    // The review client: made once at start-up. On the desktop a review is recorded and logged, never
    // opened in a browser by itself.
    void InitAndroidInAppReview();
    void StartAndroidRequestStoreReview();
    vt::Task AndroidRequestStoreReview();

    void QuilletAd();
    void ToggleMusicCreditPopUp(bool flag);
    void ToggleFaqPopUp(bool flag);
    void OpenFaqLink();

    void BindControls(ControlBinder& bind);

  private:
    void ShowShareNotice(bool shared);

    bool sharing_ = false;
    bool reviewClient_ = false;
};

}  // namespace vantorel
