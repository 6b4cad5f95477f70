#pragma once
// The music player `Music UI`: 23 rows of tracks to play while studying. Two are free, fourteen play a
// ten-second preview until bought for 50 coins, seven are our own releases that open their video page.
// Tracks play through the platform's track player, loop, and go on while the user moves about the app.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace vt {
class TrackPlayer;
}

namespace vantorel {

class ControlBinder;
class SmartMusicItem;

class musicui final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "musicui"; }

    static constexpr std::int32_t kPrice = 50;
    static constexpr float kFirstRowY = -87.4f, kRowPitch = 186, kContentWidth = 645;
    static constexpr const char* kContent = "scrollable/content";
    // The free tracks, in the order they are recorded as owned.
    static constexpr std::array<const char*, 2> freeMusic = {"Lo-fi Beats Mix", "Clock Ticking Sound"};
    // The titles of the rows in order, their credits ("" for none) and the own releases.
    static const std::vector<std::string>& songNamesList();
    static const std::vector<std::string>& artistName();
    static const std::vector<std::string>& youtubeMusic();

    // Screen creation: the controls are bound the first time the screen is shown, the rows built then.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The controller on `Music UI` of the running app, or null.
    static musicui* Instance();
    static vt::TrackPlayer* Player();

    vt::NodeRef musicItemPrefab;
    std::vector<vt::NodeRef> musicItems;
    // The track whose buy, play or pause button was pressed last.
    std::string recentlySelectedMusicItem;
    // The id each loaded track got from the player.
    std::map<std::string, int, std::less<>> musicIDs;
    // The track the open confirmation buys: fixed when it opens, whatever is selected afterwards.
    std::string buyConfirmTrack;

    void LoadMusic();
    static void AutoCorrectMusicOwnedData();
    bool IsOwned() const { return IsOwned(recentlySelectedMusicItem); }
    // Whether the title occurs in the saved ownership text (the empty title always does).
    static bool IsOwned(std::string_view title);
    static bool IsFree(std::string_view title);
    static bool IsOwnRelease(std::string_view title);

    // Opens the confirmation for one track (a row's buy button).
    void AskToBuy(const std::string& title);
    void buyConfirm();
    void exitPrompt();
    void exitButton();
    // Pauses all music and shows every playable row's play button instead of its pause button.
    static void ResetPlayButtons();
    // The preview that runs is over: bought, or an owned track started.
    static void EndPreview();
    // A row by its title, or null.
    vt::Node* Row(std::string_view title) const;

  private:
    void BindControls(ControlBinder& bind);
    void CreateScreen();
    void BuildRow(std::size_t index);
    void AnswerMediaControls(bool play);
    bool built_ = false;
};

}  // namespace vantorel
