#pragma once
// Sound: short clips played by audio sources (long music tracks: TrackPlayer.h).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace vt {

// Where clips end up: SDL_mixer in the app, a recorder in tests and headless runs.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void PlayClip(const std::string& clip, float volume) = 0;
};

// Keeps what was played, for tests and the automation driver.
class RecordingAudioOutput final : public AudioOutput {
  public:
    void PlayClip(const std::string& clip, float) override { played.push_back(clip); }
    std::vector<std::string> played;
};

class AudioSource : public Cloneable<AudioSource> {
  public:
    std::string_view TypeName() const override { return "AudioSource"; }
    void Play();
    // Plays after this many seconds of frame time.
    void PlayDelayed(float seconds);
    void Stop() { pendingDelay_ = -1; }
    void Update(float dt) override;

    std::string clip;
    float volume = 1;
    static void SetOutput(AudioOutput* output);

  private:
    float pendingDelay_ = -1;
};

}  // namespace vt
