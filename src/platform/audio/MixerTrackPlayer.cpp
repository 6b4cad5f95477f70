#include "platform/audio/MixerTrackPlayer.h"

#include <SDL_mixer.h>

namespace vt {

MixerTrackPlayer::~MixerTrackPlayer() {
    Mix_HaltMusic();
    for (Mix_Music* m : music_) Mix_FreeMusic(m);
}

bool MixerTrackPlayer::Open(const std::filesystem::path& path, Track& track, std::string* error) {
    Mix_Music* m = Mix_LoadMUS(path.string().c_str());
    if (!m) {
        *error = path.string() + ": " + Mix_GetError();
        return false;
    }
    track.length = Mix_MusicDuration(m);
    music_.push_back(m);
    return true;
}

void MixerTrackPlayer::Start(int id, double from) {
    Mix_Music* m = music_.at(id);
    // Looping inside the decoder runs the last sample straight into the first: no gap at the seam.
    if (Mix_PlayMusic(m, TrackAt(id).looping ? -1 : 0) != 0) return;
    if (from > 0) Mix_SetMusicPosition(from);
    Mix_ResumeMusic();
}

void MixerTrackPlayer::Pause() {
    Mix_PauseMusic();
}

void MixerTrackPlayer::Resume() {
    Mix_ResumeMusic();
}

double MixerTrackPlayer::Tell() const {
    if (current_ < 0) return 0;
    double at = Mix_GetMusicPosition(music_.at(current_));
    return at < 0 ? 0 : at;
}

bool MixerTrackPlayer::StillPlaying() const {
    return current_ < 0 || Mix_PlayingMusic() != 0;
}

}  // namespace vt
