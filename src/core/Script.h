#pragma once
// The main controller: one component on `Main Script`, its operations grouped by the subsystem that owns
// them.
#include <string_view>

#include "bunny/ScriptBunny.h"
#include "bunny/ScriptEditBunny.h"
#include "core/ScriptMenu.h"
#include "core/ScriptStartup.h"
#include "core/ScriptState.h"
#include "engagement/ScriptEngagement.h"
#include "platform/engine/Component.h"
#include "session/ScriptBackground.h"
#include "session/ScriptCoins.h"
#include "session/ScriptHonesty.h"
#include "session/ScriptRecording.h"
#include "session/ScriptTimer.h"
#include "store/ScriptRoom.h"

namespace vt {
class Node;
}

namespace vantorel {

class Script final : public vt::Component,
                     public ScriptState,
                     public ScriptStartup,
                     public ScriptMenu,
                     public ScriptTimer,
                     public ScriptCoins,
                     public ScriptRecording,
                     public ScriptHonesty,
                     public ScriptBackground,
                     public ScriptBunny,
                     public ScriptEditBunny,
                     public ScriptRoom,
                     public ScriptEngagement {
  public:
    std::string_view TypeName() const override { return "Script"; }
    void Start() override;
    void Update(float dt) override { PerFrameTick(dt); }
    void OnApplicationPause(bool paused) override { AppIsInBackground(paused); }

    // The UI root `Canvas/UIContainer` of the scene this controller lives in.
    vt::Node& UI() const;
    // An object under the UI root; throws when it does not exist.
    vt::Node& Find(std::string_view path) const;
    // The controller of the running app, found through `Main Script`.
    static Script* Instance();
};

}  // namespace vantorel
