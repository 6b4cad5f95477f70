#pragma once
// Clips through SDL_mixer: short WAV files from the assets' sounds folder, loaded on first use.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

struct Mix_Chunk;
struct SDL_Thread;

namespace vt {

struct MixerApi;

class MixerAudioOutput final : public AudioOutput {
  public:
    explicit MixerAudioOutput(std::filesystem::path soundFolder);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    // False when no audio device could be opened; clips are then only recorded. Waits for the device,
    // which opens on a thread of its own.
    bool Ok();
    void PlayClip(const std::string& clip, float volume) override;
    const std::vector<std::string>& Played() const { return played_; }

  private:
    std::filesystem::path folder_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::string> played_;
    bool open_ = false;
    const MixerApi* mix_ = nullptr;  // once open
    SDL_Thread* opening_ = nullptr;  // opening the device, until Ok() has waited for it
};

}  // namespace vt
