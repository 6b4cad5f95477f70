#pragma once
// Sound: short clips played by audio sources, and long music tracks played by a track player.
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

// The long-track player for music: load from the assets, loop, keep playing in the background.
class TrackPlayer {
  public:
    virtual ~TrackPlayer() = default;
    virtual bool Load(const std::string& track) = 0;
    virtual void SetLooping(bool looping) = 0;
    virtual void SetPlayInBackground(bool background) = 0;
    virtual void Play() = 0;
    virtual void PauseAll() = 0;
    virtual bool IsPlaying() const = 0;
};

}  // namespace vt
