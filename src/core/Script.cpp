/*
 * Builds the feature parts, publishes some of them in the shared session, and carries out the
 * operations that need classes outside the parts. The constructor links everything, Start then
 * binds the controls and runs the start-up sequence, and the destructor withdraws what was
 * published. Calls to the shop, the tutorial, the music and the multiplayer code go through static
 * functions, with a null check where an instance is needed.
 */
#include "core/Script.h"

#include "core/ControlBinder.h"
#include "engagement/TutorialManagerScript.h"
#include "online/MultiplayerScript.h"
#include "platform/Platform.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "store/ShopManagerScript.h"
#include "tools/MusicUi.h"

namespace vantorel {

// Some parts receive references to parts that are not built yet, such as honesty_, which gets
// timer_. A part's constructor may store such a reference but must not call through it.
Script::Script()
    : session_(Session()),
      bunny_(session_, *this),
      editBunny_(session_, *this, bunny_, *this),
      room_(session_, *this, bunny_),
      honesty_(session_, *this, timer_, *this),
      challenge_(session_, *this),
      timer_(session_, *this, bunny_, coins_, recording_, background_, *this),
      coins_(session_, *this, timer_, *this),
      recording_(session_, *this, timer_),
      background_(session_, *this, timer_, honesty_),
      engagement_(session_, *this),
      rewards_(session_, *this, coins_, honesty_),
      sharing_(session_, *this),
      account_(session_, *this),
      basicCloud_(session_, *this),
      menu_(session_, *this, timer_, bunny_, engagement_, rewards_),
      startup_(session_, *this, *this) {
    // Published last, when every part is complete.
    Controllers& c = session_.controllers;
    c.bunny = &bunny_;
    c.editBunny = &editBunny_;
    c.room = &room_;
    c.bunnyHost = this;
    c.storeHost = this;
}

Script::~Script() {
    // The scene goes; components that outlive this one must not reach its parts.
    if (session_.controllers.bunny == &bunny_) session_.controllers = {};
}

void Script::Start() {
    // Listeners are attached before the start-up sequence runs.
    BindControls();
    startup_.RunStartupSequence();
}

void Script::BindControls() {
    vt::Node* ui = session_.FindUI();
    if (!ui) return;
    // One binder serves all the parts, so a single report covers them. Its result is not used:
    // start-up goes on with the controls that were bound.
    ControlBinder bind(*ui);
    menu_.BindControls(bind);
    timer_.BindControls(bind);
    recording_.BindControls(bind);
    bunny_.BindControls(bind);
    editBunny_.BindControls(bind);
    room_.BindControls(bind);
    honesty_.BindControls(bind);
    challenge_.BindControls(bind);
    sharing_.BindControls(bind);
    account_.BindControls(bind);
    basicCloud_.BindControls(bind);
    rewards_.BindControls(bind);
    bind.Report("Bind Controls");
}

Script* Script::Instance() {
    auto* world = vt::Platform::Current().world;
    if (!world) return nullptr;
    // Searched anew on each call, so the result follows a change of scene; callers have to handle
    // null.
    vt::Node* main = world->Root().FindChild("Main Script");
    return main ? main->GetComponent<Script>() : nullptr;
}

std::int32_t Script::GetCarrots() {
    return ShopManagerScript::GetCarrots();
}
void Script::AddCarrots(std::int32_t n) {
    ShopManagerScript::AddCarrots(n);
}
void Script::UpdateAllCurrencyText() {
    ShopManagerScript::UpdateAllCurrencyText();
}
void Script::OpenSettings() {
    if (ShopManagerScript* shop = ShopManagerScript::Instance()) shop->SettingsButton();
}
void Script::CloseSettings() {
    if (ShopManagerScript* shop = ShopManagerScript::Instance()) shop->SettingsExitButton();
}
void Script::TutorialButton() {
    if (TutorialManagerScript* tutorial = TutorialManagerScript::Instance()) tutorial->TutorialButton();
}
void Script::ResetMusicPlayButtons() {
    musicui::ResetPlayButtons();
}
void Script::SetAllBunAppearances(std::string_view emotion, std::string_view action) {
    MultiplayerScript::SetAllBunAppearances(emotion, action);
}

}  // namespace vantorel
