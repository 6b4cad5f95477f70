#pragma once
// Touches and keys as the features read them each frame. The mouse is finger 0.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace vt {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // canvas units, origin bottom-left
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// `Letter` is a letter key (a to z), told apart by the letter it carries.
enum class Key { Back, Backspace, Return, Escape, Other, Tab, Up, Down, Space, Left, Right, Letter };

// Modifier keys held with a key press.
enum KeyMods : unsigned { kModNone = 0, kModShift = 1u << 0, kModAlt = 1u << 1, kModCtrl = 1u << 2 };

class Input {
  public:
    // Raw events, queued by the platform or the driver and applied at the start of the next frame.
    void PushDown(int id, Vec2 p) { queue_.push_back({Raw::Down, id, p, 0, {}}); }
    void PushMove(int id, Vec2 p) { queue_.push_back({Raw::Move, id, p, 0, {}}); }
    void PushUp(int id, Vec2 p) { queue_.push_back({Raw::Up, id, p, 0, {}}); }
    void PushScroll(Vec2 p, float amount) { queue_.push_back({Raw::Scroll, 0, p, amount, {}}); }
    void PushKey(Key key, unsigned mods = kModNone) {
        queue_.push_back({Raw::KeyDown, static_cast<int>(key), {}, 0, {}, mods});
    }
    // A letter key (lower case a to z) as a key press, beside any text it types.
    void PushLetter(char letter, unsigned mods = kModNone) {
        queue_.push_back({Raw::KeyDown, static_cast<int>(Key::Letter), {}, 0, std::string(1, letter), mods});
    }
    void PushText(std::string utf8) { queue_.push_back({Raw::TextInput, 0, {}, 0, std::move(utf8)}); }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    const std::vector<Touch>& Touches() const { return touches_; }
    // Pressed with any modifiers, or with exactly the given ones.
    bool KeyPressedThisFrame(Key key) const;
    bool KeyPressedThisFrame(Key key, unsigned mods) const;
    // The letter key pressed this frame with exactly these modifiers.
    bool LetterPressedThisFrame(char letter, unsigned mods = kModNone) const;
    // Text typed this frame (UTF-8), for the focused input field.
    const std::string& TextThisFrame() const { return textThisFrame_; }

    struct Raw {
        enum Kind { Down, Move, Up, Scroll, KeyDown, TextInput } kind;
        int id;
        Vec2 position;
        float amount = 0;
        std::string text;
        unsigned mods = kModNone;
    };
    // The world takes the queued events once per frame; touches are updated as it applies them.
    std::vector<Raw> TakeQueue();
    void BeginFrame();  // ended touches go, the others become stationary
    void Apply(const Raw& raw);

  private:
    std::vector<Raw> queue_;
    std::vector<Touch> touches_;
    struct KeyPress {
        Key key;
        unsigned mods;
        char letter = 0;
    };
    std::vector<KeyPress> keysThisFrame_;
    std::string textThisFrame_;
};

}  // namespace vt
