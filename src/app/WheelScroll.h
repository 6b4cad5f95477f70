#pragma once
// The mouse wheel as the engine's scroll amount: positive moves a list towards its top, as turning the
// wheel away from you does in every desktop program (and the reverse where the system flips the wheel).
#include <SDL.h>

namespace vantorel {

inline float WheelScrollAmount(const SDL_MouseWheelEvent& wheel) {
    const float turned = static_cast<float>(wheel.y);
    return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turned : turned;
}

}  // namespace vantorel
