/*
 * Plays tracks through SDL_mixer, which has one music stream at a time, and keeps each Mix_Music
 * open until the destructor frees it. A track's id also indexes music_: both lists grow by one
 * only when Open succeeds, so they must stay in step.
 */
#include "platform/audio/MixerTrackPlayer.h"

#include "platform/audio/MixerLibrary.h"

namespace vt {

// missing_ is declared before mix_, so it is already constructed when LoadMixer writes the reason
// into it.
MixerTrackPlayer::MixerTrackPlayer(std::filesystem::path folder)
    : TrackPlayer(std::move(folder)), mix_(LoadMixer(&missing_)) {}

MixerTrackPlayer::~MixerTrackPlayer() {
    if (!mix_) return;
    mix_->HaltMusic();
    for (Mix_Music* m : music_) mix_->FreeMusic(m);
}

bool MixerTrackPlayer::Open(const std::filesystem::path& path, Track& track, std::string* error) {
    if (!mix_) {
        *error = missing_;
        return false;
    }
    Mix_Music* m = mix_->LoadMUS(path.string().c_str());
    if (!m) {
        *error = path.string() + ": " + SDL_GetError();
        return false;
    }
    track.length = mix_->MusicDuration(m);
    music_.push_back(m);
    return true;
}

void MixerTrackPlayer::Start(int id, double from) {
    Mix_Music* m = music_.at(id);
    // Looping inside the decoder runs the last sample straight into the first: no gap at the seam.
    if (mix_->PlayMusic(m, TrackAt(id).looping ? -1 : 0) != 0) return;
    if (from > 0) mix_->SetMusicPosition(from);
    mix_->ResumeMusic();
}

// Without the mixer no track opened, so none plays.
void MixerTrackPlayer::Pause() {
    if (mix_) mix_->PauseMusic();
}

void MixerTrackPlayer::Resume() {
    if (mix_) mix_->ResumeMusic();
}

double MixerTrackPlayer::Tell() const {
    if (current_ < 0) return 0;
    double at = mix_->GetMusicPosition(music_.at(current_));
    // SDL_mixer gives -1 when the codec cannot report a position; that counts as the start.
    return at < 0 ? 0 : at;
}

bool MixerTrackPlayer::StillPlaying() const {
    return current_ < 0 || mix_->PlayingMusic() != 0;
}

}  // namespace vt
