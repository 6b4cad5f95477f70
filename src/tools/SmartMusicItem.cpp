/*
 * Runs one music row's buttons, turning each press into calls on the owning music screen, the
 * track player or the link opener. Created has to come first, since it stores the screen, title
 * and link that the handlers read. Playing and the SoundCloud link work only for tracks that are
 * not own releases, the YouTube link only for own releases. The title ties it together: ownership,
 * price-free status and the player's id are looked up by it.
 */
#include "tools/SmartMusicItem.h"

#include "bunny/HappyMeter.h"
#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/audio/TrackPlayer.h"
#include "platform/engine/Guarded.h"
#include "platform/services/Links.h"
#include "store/ShopManagerScript.h"
#include "tools/MusicCatalogue.h"
#include "tools/MusicUi.h"

namespace vantorel {

void SmartMusicItem::Created(musicui& screen, const MusicTrack& track) {
    musicScript = &screen;
    title = track.title;
    link_ = track.link;
    ownRelease_ = track.kind == MusicTrack::Kind::OwnRelease;

    ControlBinder bind(GetNode());
    bind.Click("buybutton", [this] { buyButton(); });
    bind.Click("playbutton", [this] { playButton(); });
    bind.Click("pausebutton", [this] { pauseButton(); });
    bind.Click("soundcloudIcon", [this] { soundCloudButton(); });
    bind.Click("youtube", [this] { YoutubeButton(); });
    bind.Report("Music Row Bind Controls");

    if (!ownRelease_ && IsOwned()) ShowOwned();
}

bool SmartMusicItem::IsOwned() const {
    return musicui::IsOwned(title);
}

void SmartMusicItem::ShowOwned() {
    vt::Guarded("Show Owned Music", [&] {
        vt::Node& row = GetNode();
        bool free = musicui::IsFree(title);
        row.Require("buybutton").SetActive(false);
        // Exactly one of the two marks shows: "free" for a free title, "owned" for a bought one.
        row.Require("owned").SetActive(!free);
        row.Require("free").SetActive(free);
    });
}

void SmartMusicItem::ShowPlaying(bool playing) {
    vt::Guarded("Show Music Playing", [&] {
        GetNode().Require("playbutton").SetActive(!playing);
        GetNode().Require("pausebutton").SetActive(playing);
    });
}

void SmartMusicItem::buyButton() {
    // Recorded before the checks, so the selection changes even when no purchase is offered.
    musicScript->recentlySelectedMusicItem = title;
    if (!IsOwned() && ShopManagerScript::GetCoins() >= musicui::kPrice)
        vt::Guarded("buyButton", [&] { musicScript->AskToBuy(title); });
}

void SmartMusicItem::playButton() {
    if (ownRelease_) return;
    musicScript->recentlySelectedMusicItem = title;
    musicui::ResetPlayButtons();
    if (IsOwned()) {
        musicui::EndPreview();
    } else {
        // A track that is not owned plays as a preview, whose counter starts again from 0 at each
        // press.
        Session().demoMusicCounter = 0;
        Session().demoMusicRunning = true;
    }
    auto id = musicScript->musicIDs.find(title);
    vt::TrackPlayer* player = musicui::Player();
    // Without an id or a player the row keeps its play button and HappyMeter is not told.
    if (id == musicScript->musicIDs.end() || !player) return;
    player->Play(id->second);
    ShowPlaying(true);
    HappyMeter::MusicPlayed();
}

void SmartMusicItem::pauseButton() {
    musicScript->recentlySelectedMusicItem = title;
    ShowPlaying(false);
    if (vt::TrackPlayer* player = musicui::Player()) player->PauseAll();
}

void SmartMusicItem::soundCloudButton() {
    if (!ownRelease_ && !link_.empty()) vt::Platform::Current().links->Open(link_);
}

void SmartMusicItem::YoutubeButton() {
    if (ownRelease_ && !link_.empty()) vt::Platform::Current().links->Open(link_);
}

}  // namespace vantorel
