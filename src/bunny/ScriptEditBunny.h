#pragma once
// The bunny's own pose, edited on `EditBunnyUI` and applied to the bunny and to its tap and eating
// areas, and the study book's place, which the preference store keeps apart from the saved state.
#include <optional>
#include <string>

#include "core/ScriptPart.h"
#include "core/state/State.h"

namespace vantorel {

class BunnyHost;
class ControlBinder;
class ScriptBunny;

class ScriptEditBunny : public ScriptPart {
  public:
    ScriptEditBunny(AppSession& session, vt::Component& owner, ScriptBunny& bunny, BunnyHost& host)
        : ScriptPart(session, owner), bunny_(bunny), host_(host) {}

    static constexpr const char* kBookPositionKey = "bookPosition";
    static constexpr float kResetBookX = -2.7f;
    static constexpr float kResetBookY = -233.f;

    // Bound to the settings' `EditBunnyButton`.
    void EditBunnyButton();
    // Bound to the edit screen's buttons.
    void ConfirmEditBunnyButton();
    void ResetEditBunnyButton();
    void CloseEditBunnyButton();
    void MoveBunnyOrientation();
    // Called by the book's drag component after it is let go.
    void SaveStudyBookPosition();
    void UpdateStudyBookPosition();
    void BindControls(ControlBinder& bind);

    // A stored place that can be applied: JSON of a record whose every field read, with finite values
    // and a scale that leaves the object visible; nothing otherwise.
    static std::optional<PlayerOwnedItem> ReadPlace(const std::string& json);

  private:
    // The edit screen shows the bunny as it looks now (colour and face), drawn on the copy.
    void DrawBunnyCopy();
    // Puts the menu's name plate under the bunny where the orientation placed it.
    void PlaceNamePlate();

    ScriptBunny& bunny_;
    BunnyHost& host_;
};

}  // namespace vantorel
