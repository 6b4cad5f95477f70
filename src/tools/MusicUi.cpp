/*
 * Builds the music screen from the catalogue, sells tracks for coins and keeps the rows' buttons
 * in step with the player. The first showing creates the rows, loads the playable tracks and takes
 * over the media controls. The title ties everything together: it names the row node, keys the
 * player's ids and is what the saved ownership text holds. That text is a comma-joined list
 * searched as plain text. What may go on playing depends on the track selected last: an owned one
 * outlives the screen, a preview does not.
 */
#include "tools/MusicUi.h"

#include <stdexcept>

#include "bunny/HappyMeter.h"
#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "platform/Platform.h"
#include "platform/audio/TrackPlayer.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/ScrollView.h"
#include "platform/log/Log.h"
#include "store/ShopManagerScript.h"
#include "tools/MusicCatalogue.h"
#include "tools/SmartMusicItem.h"

namespace vantorel {
namespace {

// Throws instead of returning null, so ownership cannot be asked or changed before the saved state
// is loaded.
State& St() {
    if (!Session().state) throw std::runtime_error("the saved state is not loaded");
    return *Session().state;
}

vt::Text& TextAt(vt::Node& root, std::string_view path) {
    auto* t = root.Require(path).GetComponent<vt::Text>();
    if (!t) throw std::runtime_error(std::string(path) + " is not a text");
    return *t;
}

// With ownOnly the positions no longer match the catalogue's rows; without it, entry i belongs to
// row i.
std::vector<std::string> Column(std::string MusicTrack::*field, bool ownOnly = false) {
    std::vector<std::string> out;
    for (const auto& t : MusicCatalogue::Get().Tracks())
        if (!ownOnly || t.kind == MusicTrack::Kind::OwnRelease) out.push_back(t.*field);
    return out;
}

}  // namespace

const std::vector<std::string>& musicui::songNamesList() {
    static const std::vector<std::string> titles = Column(&MusicTrack::title);
    return titles;
}
const std::vector<std::string>& musicui::artistName() {
    static const std::vector<std::string> credits = Column(&MusicTrack::credit);
    return credits;
}
const std::vector<std::string>& musicui::youtubeMusic() {
    static const std::vector<std::string> own = Column(&MusicTrack::title, true);
    return own;
}

// Null while there is no UI or it holds no music screen, so callers have to test the result.
musicui* musicui::Instance() {
    vt::Node* ui = Session().FindUI();
    vt::Node* screen = ui ? ui->Find("Music UI") : nullptr;
    return screen ? screen->GetComponent<musicui>() : nullptr;
}

vt::TrackPlayer* musicui::Player() {
    return vt::Platform::Current().music;
}

// ---- ownership

bool musicui::IsOwned(std::string_view title) {
    return St().musicOwned.find(title) != std::string::npos;
}

bool musicui::IsFree(std::string_view title) {
    for (const char* f : freeMusic)
        if (title == f) return true;
    return false;
}

// A title missing from the catalogue counts as no own release.
bool musicui::IsOwnRelease(std::string_view title) {
    const MusicTrack* t = MusicCatalogue::Get().Find(title);
    return t && t->kind == MusicTrack::Kind::OwnRelease;
}

// Adds each free title that the text lacks: an empty text becomes "Lo-fi Beats Mix,Clock Ticking
// Sound". It saves only after a change, so calling it again costs no write.
void musicui::AutoCorrectMusicOwnedData() {
    std::string& owned = St().musicOwned;
    bool added = false;
    for (const char* f : freeMusic) {
        if (owned.find(f) != std::string::npos) continue;
        owned = owned.empty() ? std::string(f) : owned + "," + f;
        added = true;
    }
    if (added) Session().Save("Saving autocorrected missing free music data");
}

// ---- the screen

void musicui::Awake() {
    ControlBinder bind(GetNode());
    BindControls(bind);
    bind.Report("Music Bind Controls");
}

void musicui::BindControls(ControlBinder& bind) {
    bind.Click("exitButton", [this] { exitButton(); });
    bind.Click("buyconfirm/Panel/buyConfirm", [this] { buyConfirm(); });
    bind.Click("buyconfirm/Panel/exitPrompt", [this] { exitPrompt(); });
}

void musicui::OnEnable() {
    if (built_) return;
    // Set before the build, so a later showing never adds a second set of rows, even if the first
    // build broke off.
    built_ = true;
    vt::Guarded("Music UI Awake()", [&] { CreateScreen(); });
}

void musicui::OnDestroy() {
    // The handler holds a pointer to this object and must not outlive it.
    if (vt::TrackPlayer* player = Player()) player->onMediaRequest = nullptr;
}

void musicui::CreateScreen() {
    vt::Node& screen = GetNode();
    // Comes before the rows, so that a row asking for ownership already finds the free tracks
    // recorded.
    AutoCorrectMusicOwnedData();
    TextAt(screen, "MusicCurrencyText").text = std::to_string(ShopManagerScript::GetCoins());
    vt::log::Info(St().musicOwned);

    musicItemPrefab = &screen.Require("Prefabs/musicItemPrefab");
    for (std::size_t i = 0; i < MusicCatalogue::Get().Tracks().size(); ++i) BuildRow(i);
    vt::Node& content = screen.Require(kContent);
    // The height follows the number of rows: 23 rows need 186 * 23 = 4278. Clamp comes after this
    // so that it works with the new height.
    content.SetSize(kContentWidth, kRowPitch * static_cast<float>(musicItems.size()));
    if (auto* scroll = screen.Require("scrollable").GetComponent<vt::ScrollView>()) scroll->Clamp();
    screen.Require("buyconfirm").SetAsLastSibling();
    LoadMusic();

    if (vt::TrackPlayer* player = Player())
        player->onMediaRequest = [this](bool play) { AnswerMediaControls(play); };
}

void musicui::BuildRow(std::size_t index) {
    const MusicTrack& track = MusicCatalogue::Get().Tracks()[index];
    vt::Node& content = GetNode().Require(kContent);
    auto copy = musicItemPrefab->Clone();
    // Row and ResetPlayButtons find the row by this name, so it has to stay the exact title.
    copy->SetName(track.title);
    copy->SetActive(true);
    vt::Node& row = content.AddChild(std::move(copy));
    // Rows run downwards: index 0 lies at -87.4, index 2 at -87.4 - 372 = -459.4.
    row.SetLocalPosition({0, kFirstRowY - kRowPitch * static_cast<float>(index), 0});

    TextAt(row, "songName").text = track.title;
    TextAt(row, "artist").text = track.credit.empty() ? "" : "By " + track.credit;
    // Without a credit line the title moves to the row's middle height and keeps its x.
    if (track.credit.empty()) {
        vt::Node& name = row.Require("songName");
        name.SetLocalPosition({name.LocalPosition().x, 0, 0});
    }
    row.Require("soundcloudIcon").SetActive(!track.credit.empty());
    if (track.kind == MusicTrack::Kind::OwnRelease) {
        row.Require("buybutton").SetActive(false);
        row.Require("playbutton").SetActive(false);
        row.Require("youtube").SetActive(true);
    }
    if (auto* icon = row.Require("Icon").GetComponent<vt::Image>()) icon->sprite = track.icon;
    row.AddComponent<SmartMusicItem>().Created(*this, track);
    musicItems.emplace_back(&row);
}

// Without a player the screen still gets its rows, and musicIDs stays empty.
void musicui::LoadMusic() {
    vt::TrackPlayer* player = Player();
    if (!player) return;
    // The own releases are links: there is nothing of theirs to load.
    for (const MusicTrack& track : MusicCatalogue::Get().Tracks()) {
        if (track.kind == MusicTrack::Kind::OwnRelease) continue;
        std::string error;
        int id = player->Load(track.file, &error);
        // A file that fails to load costs only its own track: its title gets no entry in musicIDs
        // and the loop goes on.
        if (id < 0) {
            vt::log::Error("Failed to load: " + error);
            continue;
        }
        musicIDs[track.title] = id;
        player->SetLooping(id, true);
        player->SetPlayInBackground(id, true);
        player->SetTitle(id, track.title);
    }
}

vt::Node* musicui::Row(std::string_view title) const {
    vt::Node* content = GetNode().Find(kContent);
    return content ? content->FindChild(title) : nullptr;
}

// ---- buying

void musicui::AskToBuy(const std::string& title) {
    // Kept apart from the selected track, since another row may be selected while the prompt is
    // open.
    buyConfirmTrack = title;
    vt::Node& prompt = GetNode().Require("buyconfirm");
    TextAt(prompt, "Panel/TrackName").text = title;
    // The prompt is reused, so a warning from an earlier try has to be hidden again.
    prompt.Require("Panel/NotEnoughCoins").SetActive(false);
    prompt.SetActive(true);
}

void musicui::buyConfirm() {
    vt::Guarded("buyConfirm", [&] {
        // The confirmation buys the track it was opened for, and only while the coins still reach.
        const std::string title = buyConfirmTrack;
        // A second press after the purchase ends here, because the title has been cleared by then;
        // no track is paid for twice.
        if (title.empty() || IsOwned(title)) return;
        vt::Node& screen = GetNode();
        // The prompt stays open and keeps its title, so confirming again works once the coins
        // reach 50.
        if (ShopManagerScript::GetCoins() < kPrice) {
            screen.Require("buyconfirm/Panel/NotEnoughCoins").SetActive(true);
            return;
        }
        std::string& owned = St().musicOwned;
        owned = owned.empty() ? title : owned + "," + title;
        // The title is recorded and saved before the coins are taken, so an exception from Save
        // leaves the price uncharged.
        Session().Save("Saving bought music: " + title);
        ShopManagerScript::AddCoins(-kPrice);
        ShopManagerScript::UpdateAllCurrencyText();
        HappyMeter::UpdateHMBar(100);
        TextAt(screen, "MusicCurrencyText").text = std::to_string(ShopManagerScript::GetCoins());
        screen.Require("buyconfirm").SetActive(false);
        // The copy in title still names the bought track for the steps below.
        buyConfirmTrack.clear();
        // A preview of the track just bought goes on as the bought track.
        if (recentlySelectedMusicItem == title) EndPreview();
        if (vt::Node* row = Row(title))
            if (auto* item = row->GetComponent<SmartMusicItem>()) item->ShowOwned();
    });
}

void musicui::exitPrompt() {
    vt::Guarded("exitPrompt", [&] { GetNode().Require("buyconfirm").SetActive(false); });
    // With the title empty, a later buyConfirm returns without buying.
    buyConfirmTrack.clear();
}

// An owned track plays on after the screen closes. With nothing selected yet the empty title
// counts as owned, so nothing is paused. The prompt is closed too, or it would still be open at
// the next visit.
void musicui::exitButton() {
    vt::Guarded("exitButton", [&] {
        // A preview does not go on outside the screen; its row shows play again for when the user comes back.
        if (!IsOwned()) ResetPlayButtons();
        exitPrompt();
        GetNode().SetActive(false);
    });
}

// ---- playing

void musicui::EndPreview() {
    // Ends only the preview's bookkeeping and does not pause the player, which is why a track
    // bought during its preview plays on.
    Session().demoMusicCounter = AppSession::demoMusicTimeLimit;
    Session().demoMusicRunning = false;
}

void musicui::ResetPlayButtons() {
    // Pausing comes first, so the music stops even when the screen cannot be found. Being static,
    // this looks the rows up from the UI root.
    if (vt::TrackPlayer* player = Player()) player->PauseAll();
    vt::Node* ui = Session().FindUI();
    vt::Node* content = ui ? ui->Find(std::string("Music UI/") + kContent) : nullptr;
    if (!content) return;
    for (const std::string& title : songNamesList()) {
        if (IsOwnRelease(title)) continue;
        vt::Guarded(vt::GuardPolicy::Prefixed("Reset play button exception: "), [&] {
            vt::Node* row = content->FindChild(title);
            // Leaves only this title's block; the loop goes on with the next one.
            if (!row) return;
            row->Require("playbutton").SetActive(true);
            row->Require("pausebutton").SetActive(false);
        });
    }
}

void musicui::OnApplicationPause(bool) {
    // Going away and coming back alike: a preview must not play on unseen.
    if (!IsOwned()) ResetPlayButtons();
}

void musicui::AnswerMediaControls(bool play) {
    vt::Node* row = Row(recentlySelectedMusicItem);
    auto* item = row ? row->GetComponent<SmartMusicItem>() : nullptr;
    // Without a row for the track selected last, a pause request still silences everything, while
    // a play request has nothing to start and is dropped.
    if (!item) {
        if (!play) ResetPlayButtons();
        return;
    }
    if (play) {
        item->playButton();
    } else {
        item->pauseButton();
    }
}

}  // namespace vantorel
