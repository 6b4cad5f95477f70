#pragma once
// Long music tracks: files of the assets' music folder, streamed while they play (never decoded whole),
// looping, each keeping its place when paused. One track plays at a time. The app plays them through
// SDL_mixer (MixerTrackPlayer); tests and headless runs through a player that opens and decodes the same
// files but keeps time by the app's frames (RecordingTrackPlayer).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vt {

class TrackPlayer {
  public:
    explicit TrackPlayer(std::filesystem::path folder) : folder_(std::move(folder)) {}
    virtual ~TrackPlayer() = default;
    TrackPlayer(const TrackPlayer&) = delete;
    TrackPlayer& operator=(const TrackPlayer&) = delete;

    // Opens a file of the music folder and checks that it decodes; its id, or -1 with the reason in
    // `error`. Only plain file names are taken, so a name never reaches outside the folder.
    int Load(const std::string& file, std::string* error);
    void SetLooping(int id, bool looping);
    void SetPlayInBackground(int id, bool background);
    // What the desktop's media controls show for the track.
    void SetTitle(int id, std::string title);
    // Starts the track, or continues it from where it was paused; a track that was playing is paused.
    void Play(int id);
    // Pauses whatever plays; every track keeps its position.
    void PauseAll();
    // The app went to the background or came back: a track not set to play in the background pauses.
    void SetAppInBackground(bool background);
    // Frame time passing, for players whose time is the app's.
    virtual void Advance(double /*seconds*/) {}

    struct Status {
        int track = -1;  // the track playing or paused last; -1 before any was played
        std::string file, title;
        double position = 0;  // seconds into the track
        bool playing = false;
    };
    Status Current() const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    const std::string& File(int id) const { return tracks_.at(id).file; }
    // Every start and continuation, in order: for tests and the automation driver.
    const std::vector<int>& PlayHistory() const { return history_; }

    // What the desktop's media controls ask for (play or pause), handed to whoever drives the player's
    // screen, so that its buttons follow; unset, the player answers itself.
    std::function<void(bool play)> onMediaRequest;
    void MediaRequest(bool play);

  protected:
    struct Track {
        std::string file, title;
        bool looping = false, background = false;
        double position = 0, length = 0;
    };
    // Opens and checks the file; fills the track's length.
    virtual bool Open(const std::filesystem::path& path, Track& track, std::string* error) = 0;
    // Plays `id` from `from` seconds; whatever played before has been paused.
    virtual void Start(int id, double from) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Seconds into the current track as the output has it.
    virtual double Tell() const = 0;
    // False once a track that does not loop has ended.
    virtual bool StillPlaying() const { return true; }

    const Track& TrackAt(int id) const { return tracks_.at(id); }
    int current_ = -1;
    bool playing_ = false;

  private:
    bool Valid(int id) const { return id >= 0 && id < TrackCount(); }
    std::filesystem::path folder_;
    std::vector<Track> tracks_;
    std::vector<int> history_;
};

// Opens and decodes the files as the app would, and plays in frame time: tests and headless runs.
class RecordingTrackPlayer final : public TrackPlayer {
  public:
    using TrackPlayer::TrackPlayer;
    void Advance(double seconds) override;

  protected:
    bool Open(const std::filesystem::path& path, Track& track, std::string* error) override;
    void Start(int id, double from) override;
    void Pause() override {}
    void Resume() override {}
    double Tell() const override { return position_; }
    bool StillPlaying() const override { return !ended_; }

  private:
    double position_ = 0;
    bool ended_ = false;
};

}  // namespace vt
