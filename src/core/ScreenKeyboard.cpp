#include "core/ScreenKeyboard.h"

#include <string>
#include <vector>

#include "core/Script.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/World.h"

namespace vantorel {
namespace {

constexpr const char* kRing = "FocusRing";

bool Shown(vt::Node* n) {
    return n && n->ActiveInHierarchy();
}

// Uses a button as a click does, when it is there and can be used.
bool Press(vt::Node* n) {
    auto* button = n ? n->GetComponent<vt::Button>() : nullptr;
    return button && button->Press();
}

}  // namespace

vt::Node* ScreenKeyboard::TopScreen(vt::Node& ui) {
    for (std::size_t i = ui.ChildCount(); i-- > 0;) {
        vt::Node* child = ui.Child(i);
        if (child->Name() != kRing && vt::KeyboardNavigator::HasControl(*child)) return child;
    }
    return nullptr;
}

void ScreenKeyboard::Awake() {
    ring_ = GetNode().FindChild(kRing);
    if (vt::Node* ring = ring_.Get()) ring->SetActive(false);
}

void ScreenKeyboard::Update(float) {
    vt::World* world = GetWorld();
    if (!world) return;
    const vt::Input& input = world->GetInput();
    vt::Node* top = TopScreen(GetNode());
    // The to-do list and the flashcards keep a focus of their own, with row moves.
    if (top && top->FindChild(kRing)) top = nullptr;
    if (top != navigator_.Screen()) {
        if (top) {
            navigator_.Attach(*top, ring_.Get());
            std::vector<vt::Node*> controls = navigator_.Controls();
            if (keyed_ && !controls.empty() && !vt::InputField::Focused())
                navigator_.Focus(navigator_.PathOf(*controls.front()));
        } else {
            navigator_.Clear();
        }
    }
    if (!top) return;
    for (vt::Key key : {vt::Key::Tab, vt::Key::Up, vt::Key::Down, vt::Key::Left, vt::Key::Right,
                        vt::Key::Return, vt::Key::Space})
        if (input.KeyPressedThisFrame(key)) keyed_ = true;
    for (const vt::Touch& t : input.Touches())
        if (t.phase == vt::TouchPhase::Began) keyed_ = false;
    navigator_.Update(input);
    if (!vt::InputField::Focused()) Shortcuts(input, *top);
}

void ScreenKeyboard::Shortcuts(const vt::Input& input, vt::Node& top) {
    vt::Node& ui = GetNode();
    if (input.LetterPressedThisFrame('s')) {
        // Resume when paused, pause while studying, else start with the mode and length last chosen.
        for (const char* path : {"Break UI/PlayResumeButton", "Study UI/pauseStudyButton"})
            if (Shown(ui.Find(path))) {
                Press(ui.Find(path));
                return;
            }
    }
    // The menu's operations, only while the menu is the screen in use (it is locked during a session).
    if (top.Name() != "Menu UI" || Shown(ui.Find("Study UI"))) return;
    Script* script = Script::Instance();
    if (!script) return;
    if (input.LetterPressedThisFrame('s')) {
        script->StudyButton();
        script->StartStudyButton();
    } else if (input.LetterPressedThisFrame('b')) {
        script->ShopButton();
    } else if (input.LetterPressedThisFrame('g')) {
        script->StatsButton();
    } else if (input.LetterPressedThisFrame('t')) {
        script->TodoButton();
    }
}

}  // namespace vantorel
