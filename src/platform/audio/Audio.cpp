/*
 * Clips play at once through the shared output or after a countdown in Update, which ends in Play;
 * Play also clears any pending delay, even without an output.
 */
#include "platform/audio/Audio.h"

namespace vt {
namespace {
AudioOutput* gOutput = nullptr;
}

void AudioSource::SetOutput(AudioOutput* output) {
    gOutput = output;
}

void AudioSource::Play() {
    pendingDelay_ = -1;
    if (gOutput && !clip.empty()) gOutput->PlayClip(clip, volume);
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0) {
        Play();
        return;
    }
    pendingDelay_ = seconds;
}

void AudioSource::Update(float dt) {
    if (pendingDelay_ < 0) return;
    pendingDelay_ -= dt;
    if (pendingDelay_ <= 0) Play();
}

}  // namespace vt
