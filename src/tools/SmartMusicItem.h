#pragma once
// One track's row of the music player: its buy, play, pause and link buttons.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace vantorel {

class musicui;
struct MusicTrack;

class SmartMusicItem final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "SmartMusicItem"; }

    // Made with its row: binds the row's buttons and shows whether the track is owned or free.
    void Created(musicui& screen, const MusicTrack& track);

    musicui* musicScript = nullptr;
    std::string title;

    bool IsOwned() const;
    void buyButton();
    void playButton();
    void pauseButton();
    void soundCloudButton();
    void YoutubeButton();
    // The bought mark replaces the buy button.
    void ShowOwned();
    void ShowPlaying(bool playing);

  private:
    std::string link_;
    bool ownRelease_ = false;
};

}  // namespace vantorel
