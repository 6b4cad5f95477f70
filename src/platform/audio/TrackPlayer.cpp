/*
 * Keeps the track list and the play and pause state, and leaves the sound to the subclass's hooks.
 * Load appends a track only once Open accepts it, so ids are list indices and stay valid. Play and
 * PauseAll store the position of the track they interrupt, or 0 if it had ended, and the next
 * Start continues from there. The recording player has a clock that moves only when Advance is
 * called.
 */
#include "platform/audio/TrackPlayer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vt {
namespace {

// Separators are not allowed, and refusing a leading dot rules out "..", which would otherwise
// pass the character check.
bool PlainFileName(const std::string& file) {
    if (file.empty() || file.front() == '.') return false;
    return std::all_of(file.begin(), file.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

}  // namespace

int TrackPlayer::Load(const std::string& file, std::string* error) {
    if (!PlainFileName(file)) {
        *error = "\"" + file + "\" is not a plain file name";
        return -1;
    }
    std::filesystem::path path = folder_ / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        *error = path.string() + " does not exist";
        return -1;
    }
    Track track;
    track.file = file;
    track.title = file;
    if (!Open(path, track, error)) return -1;
    tracks_.push_back(std::move(track));
    return TrackCount() - 1;
}

void TrackPlayer::SetLooping(int id, bool looping) {
    if (Valid(id)) tracks_[id].looping = looping;
}

void TrackPlayer::SetPlayInBackground(int id, bool background) {
    if (Valid(id)) tracks_[id].background = background;
}

void TrackPlayer::SetTitle(int id, std::string title) {
    if (Valid(id)) tracks_[id].title = std::move(title);
}

void TrackPlayer::Play(int id) {
    if (!Valid(id)) return;
    history_.push_back(id);
    if (id == current_ && StillPlaying()) {
        if (!playing_) Resume();
        playing_ = true;
        return;
    }
    // Also reached when the current track has ended and is played again: its position becomes 0
    // and it starts over. Tell and StillPlaying speak for the current track, so they are asked
    // before current_ changes.
    if (current_ >= 0) {
        if (playing_) Pause();
        tracks_[current_].position = StillPlaying() ? Tell() : 0;
    }
    current_ = id;
    Start(id, tracks_[id].position);
    playing_ = true;
}

void TrackPlayer::PauseAll() {
    if (!playing_) return;
    Pause();
    playing_ = false;
    tracks_[current_].position = StillPlaying() ? Tell() : 0;
}

void TrackPlayer::SetAppInBackground(bool background) {
    if (background && playing_ && !tracks_[current_].background) PauseAll();
}

TrackPlayer::Status TrackPlayer::Current() const {
    Status s;
    if (current_ < 0) return s;
    const Track& t = tracks_[current_];
    s.track = current_;
    s.file = t.file;
    s.title = t.title;
    s.playing = playing_ && StillPlaying();
    s.position = playing_ ? Tell() : t.position;
    return s;
}

void TrackPlayer::MediaRequest(bool play) {
    if (onMediaRequest) {
        onMediaRequest(play);
    } else if (play) {
        // Before any track was played current_ is -1, which Play ignores.
        Play(current_);
    } else {
        PauseAll();
    }
}

// ---- the recording player

bool RecordingTrackPlayer::Open(const std::filesystem::path& path, Track& track, std::string* error) {
    OggVorbis_File vf;
    if (ov_fopen(path.string().c_str(), &vf) != 0) {
        *error = path.string() + " is not an Ogg Vorbis file";
        return false;
    }
    // Decoding the first block proves the stream is whole enough to play.
    char buffer[4096];
    int section = 0;
    long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    double length = ov_time_total(&vf, -1);
    ov_clear(&vf);
    // Written as a negation so that NaN is refused too; Advance divides by this length when a
    // track loops.
    if (got <= 0 || !(length > 0)) {
        *error = path.string() + " does not decode";
        return false;
    }
    track.length = length;
    return true;
}

void RecordingTrackPlayer::Start(int, double from) {
    position_ = from;
    ended_ = false;
}

void RecordingTrackPlayer::Advance(double seconds) {
    if (!playing_ || ended_) return;
    const Track& t = TrackAt(current_);
    position_ += seconds;
    if (position_ < t.length) return;
    if (t.looping) {
        // The overshoot carries over, even past several rounds: 25 seconds into a 10-second track
        // becomes 5.
        position_ = std::fmod(position_, t.length);
    } else {
        position_ = 0;
        ended_ = true;
    }
}

}  // namespace vt
