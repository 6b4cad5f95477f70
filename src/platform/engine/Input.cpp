/*
 * Raw events wait in a queue until TakeQueue hands them over, and Apply folds them one by one into
 * the touches, keys and text that the queries read. BeginFrame ages the touches and empties the
 * keys and text, so it has to run before the frame's Apply calls or it would wipe what they
 * stored.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace vt {

bool Input::KeyPressedThisFrame(Key key) const {
    return std::any_of(keysThisFrame_.begin(), keysThisFrame_.end(),
                       [key](const KeyPress& k) { return k.key == key; });
}

bool Input::KeyPressedThisFrame(Key key, unsigned mods) const {
    return std::any_of(keysThisFrame_.begin(), keysThisFrame_.end(),
                       [key, mods](const KeyPress& k) { return k.key == key && k.mods == mods; });
}

bool Input::LetterPressedThisFrame(char letter, unsigned mods) const {
    return std::any_of(keysThisFrame_.begin(), keysThisFrame_.end(), [letter, mods](const KeyPress& k) {
        return k.key == Key::Letter && k.letter == letter && k.mods == mods;
    });
}

std::vector<Input::Raw> Input::TakeQueue() {
    std::vector<Raw> out;
    // The swap leaves the queue empty, so events pushed while this batch is applied wait for the
    // next one.
    out.swap(queue_);
    return out;
}

void Input::BeginFrame() {
    // A touch that Apply marked Ended stays readable until here.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    keysThisFrame_.clear();
    textThisFrame_.clear();
}

void Input::Apply(const Raw& raw) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == raw.id; });
    switch (raw.kind) {
        case Raw::Down:
            // A second Down for a known finger restarts its entry, so each finger id has at most
            // one touch.
            if (it == touches_.end()) {
                touches_.push_back({raw.id, raw.position, {}, TouchPhase::Began});
            } else {
                *it = {raw.id, raw.position, {}, TouchPhase::Began};
            }
            break;
        case Raw::Move:
            if (it != touches_.end() && it->phase != TouchPhase::Ended) {
                // Moves within a frame add up: from x 10 to 12 to 15 gives a delta of 5.
                it->deltaPosition = it->deltaPosition + (raw.position - it->position);
                it->position = raw.position;
                // A touch that began this frame keeps Began though it also moved, so readers still
                // see its start.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            }
            break;
        case Raw::Up:
            if (it != touches_.end()) {
                it->deltaPosition = it->deltaPosition + (raw.position - it->position);
                it->position = raw.position;
                it->phase = TouchPhase::Ended;
            }
            break;
        case Raw::KeyDown:
            keysThisFrame_.push_back(
                {static_cast<Key>(raw.id), raw.mods, raw.text.size() == 1 ? raw.text[0] : '\0'});
            break;
        case Raw::TextInput:
            textThisFrame_ += raw.text;
            break;
        case Raw::Scroll:
            break;
    }
}

}  // namespace vt
