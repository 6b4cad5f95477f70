#pragma once
// Music tracks through SDL_mixer: each file is opened as a Mix_Music, which decodes from disk as the
// audio device asks for samples, so memory stays flat however long the track. Needs the audio device
// that MixerAudioOutput opened.
#include <string>
#include <vector>

#include "platform/audio/TrackPlayer.h"

typedef struct _Mix_Music Mix_Music;

namespace vt {

struct MixerApi;

class MixerTrackPlayer final : public TrackPlayer {
  public:
    explicit MixerTrackPlayer(std::filesystem::path folder);
    ~MixerTrackPlayer() override;

  protected:
    bool Open(const std::filesystem::path& path, Track& track, std::string* error) override;
    void Start(int id, double from) override;
    void Pause() override;
    void Resume() override;
    double Tell() const override;
    bool StillPlaying() const override;

  private:
    std::string missing_;  // why SDL_mixer could not be loaded
    const MixerApi* mix_;
    std::vector<Mix_Music*> music_;
};

}  // namespace vt
