/*
 * Gives the app one object to call. Script holds the feature parts by value and passes each
 * operation on to the part that does the work. Start, Update and OnApplicationPause are its entry
 * points as a component, while keys and the host interfaces come in through the short forwards.
 * State shared by the parts sits in the AppSession behind session_. Because the parts refer to one
 * another, the order of the members at the end is also a rule of construction.
 */
#pragma once
// The main controller: one component on `Main Script`. It builds the features' parts, wires them to each
// other, and forwards its operations to the part that owns them, so that every operation keeps its name.
// It is also the door upwards for the lower features (BunnyHost, StoreHost, SessionHost): where a bunny
// screen needs the store, or a session the menu, the call comes through here.
#include <cstdint>
#include <string>
#include <string_view>

#include "bunny/BunnyHost.h"
#include "bunny/ScriptBunny.h"
#include "bunny/ScriptEditBunny.h"
#include "core/AppSession.h"
#include "core/ScriptMenu.h"
#include "core/ScriptStartup.h"
#include "engagement/ScriptEngagement.h"
#include "engagement/ScriptRewards.h"
#include "engagement/ScriptSharing.h"
#include "online/ScriptAccount.h"
#include "online/ScriptBasicCloud.h"
#include "platform/engine/Component.h"
#include "session/ScriptBackground.h"
#include "session/ScriptChallenge.h"
#include "session/ScriptCoins.h"
#include "session/ScriptHonesty.h"
#include "session/ScriptRecording.h"
#include "session/ScriptTimer.h"
#include "session/SessionHost.h"
#include "store/ScriptRoom.h"
#include "store/StoreHost.h"

namespace vt {
// LoadSet takes a Node by reference, for which the name is enough. The part classes are held by
// value and called inline, so they need their full headers.
class Node;
}

namespace vantorel {

// The parts are given the address of this object and references to its other members. A copied or
// moved Script would have parts that still point into the old one, so it has to stay where it was
// built.
class Script final : public vt::Component, public BunnyHost, public StoreHost, public SessionHost {
  public:
    Script();
    // Withdraws the shared controller pointers while the parts still exist: the body of a
    // destructor runs before the members are destroyed.
    ~Script() override;
    // The same text is the key under which MakeLoader in Scenes.cpp registers this class.
    std::string_view TypeName() const override { return "Script"; }
    void Start() override;
    // The frame time goes to the timer alone. Another part that needs a tick has to be called from
    // here or from the timer.
    void Update(float dt) override { timer_.PerFrameTick(dt); }
    // Passed on for both values, so background_ sees the return (false) as well as the pause
    // (true).
    void OnApplicationPause(bool paused) override { background_.AppIsInBackground(paused); }

    // The controller of the running app, found through `Main Script`.
    static Script* Instance();
    // The saved state of the running app, and its save.
    static State& state() { return *Session().state; }
    // Like state(), it goes through Session() and not through Instance(), so it does not need a
    // Script in the scene. The text behind message has to live until the call returns.
    static void Save(std::string_view message) { Session().Save(message); }
    // Wires every control of the screens to its operation, each on its own, and reports what is missing.
    void BindControls();

    // ---- the parts
    ScriptStartup& Startup() { return startup_; }
    // The accessors in this group return references to members, not copies. They are valid as long
    // as this Script lives, so code that outlasts the scene must not keep one.
    ScriptMenu& Menu() { return menu_; }
    ScriptTimer& Timer() { return timer_; }
    ScriptCoins& Coins() { return coins_; }
    ScriptRecording& Recording() { return recording_; }
    ScriptBackground& Background() { return background_; }
    ScriptHonesty& Honesty() { return honesty_; }
    ScriptChallenge& Challenge() { return challenge_; }
    ScriptBunny& Bunny() { return bunny_; }
    ScriptEditBunny& EditBunny() { return editBunny_; }
    ScriptRoom& Room() { return room_; }
    ScriptEngagement& Engagement() { return engagement_; }
    ScriptRewards& Rewards() { return rewards_; }
    ScriptSharing& Sharing() { return sharing_; }
    ScriptAccount& Account() { return account_; }
    ScriptBasicCloud& BasicCloud() { return basicCloud_; }

    // ---- start-up and app-wide settings
    void SetFPS() { startup_.SetFPS(); }
    // Marked override, so a part that knows only the host interface can call it without including
    // this header.
    void PowerSaveToggle(bool powersave) override { startup_.PowerSaveToggle(powersave); }
    void NextDayCheck() { startup_.NextDayCheck(); }

    // ---- the menu
    void ToggleHamburgerMenu() override { menu_.ToggleHamburgerMenu(); }
    void GeneralDialogExitButton() { menu_.GeneralDialogExitButton(); }
    void ShopButton() { menu_.ShopButton(); }
    void StatsButton() { menu_.StatsButton(); }
    void MusicButton() { menu_.MusicButton(); }
    void TodoButton() { menu_.TodoButton(); }
    void FlashCardsButton() { menu_.FlashCardsButton(); }
    void DailycheckinButton() { menu_.DailycheckinButton(); }
    void AnnouncementButton() { menu_.AnnouncementButton(); }
    void CloudButton() { menu_.CloudButton(); }
    void CloseComingSoonPopUp() { menu_.CloseComingSoonPopUp(); }

    // ---- the session timer
    void StudyButton() { timer_.StudyButton(); }
    void StudyBackButton() { timer_.StudyBackButton(); }
    // num is passed on as the float it came in as, with no rounding at this level.
    void SliderTextUpdate(float num) { timer_.SliderTextUpdate(num); }
    void TimerModeButton() { timer_.TimerModeButton(); }
    void TimerModeOk() { timer_.TimerModeOk(); }
    // The S key calls StudyButton and then this within one frame, so the pair has to keep working
    // with no frame in between.
    void StartStudyButton() { timer_.StartStudyButton(); }
    void PauseButton() { timer_.PauseButton(); }
    void PlayResumeButton() { timer_.PlayResumeButton(); }
    void StopStudyingButton() { timer_.StopStudyingButton(); }
    void StopStudyNo() { timer_.StopStudyNo(); }
    void StopStudyYes() { timer_.StopStudyYes(); }
    void ToggleBreakIsOverPage(bool flag) { timer_.ToggleBreakIsOverPage(flag); }
    void StudyAgain() { timer_.StudyAgain(); }
    void TakeBreakImmediately() { timer_.TakeBreakImmediately(); }
    void UpdateTimerUI() { timer_.UpdateTimerUI(); }
    void LockCertainMenuUIWhileStudying(bool flag) { timer_.LockCertainMenuUIWhileStudying(flag); }

    // ---- coins and the accumulation page
    void CoinsEarnedCalculate() { coins_.CoinsEarnedCalculate(); }
    void ShowAccumulationPageUIAndUpdateDoubleRedeemedCoins() {
        coins_.ShowAccumulationPageUIAndUpdateDoubleRedeemedCoins();
    }
    void WatchDoubleCoinButton() { coins_.WatchDoubleCoinButton(); }
    void DoubleCoinGrant() { coins_.DoubleCoinGrant(); }
    void AccmPageHomeButton() { coins_.AccmPageHomeButton(); }

    // ---- recording and the session colour
    void PrepRecordingStats() { recording_.PrepRecordingStats(); }
    void RecordStats() { recording_.RecordStats(); }
    void OpenColorPicker() { recording_.OpenColorPicker(); }
    void CloseColorPicker() { recording_.CloseColorPicker(); }
    // The forwards do not check their arguments. colorIndex goes on as given, so look for its
    // limits in ScriptRecording.
    void ColorPicked(std::int32_t colorIndex) { recording_.ColorPicked(colorIndex); }
    void ColorSubjectOnEndEdit(const std::string& value) { recording_.ColorSubjectOnEndEdit(value); }

    // ---- background, recovery and notifications
    void AppIsInBackground(bool appPaused) { background_.AppIsInBackground(appPaused); }
    void CrashRecovery() { background_.CrashRecovery(); }
    void NotificationVolumeReminderShowDontShowMeAgainToggle(bool value) {
        background_.NotificationVolumeReminderShowDontShowMeAgainToggle(value);
    }

    // ---- honesty and challenge modes
    void ShowHonestyModePrompt() { honesty_.ShowHonestyModePrompt(); }
    void HonestyModeStudying() { honesty_.HonestyModeStudying(); }
    void HonestyModeDistracted() { honesty_.HonestyModeDistracted(); }
    void HonestyModePunishment(float angle) { honesty_.HonestyModePunishment(angle); }
    // If the host interface changes its signature, override makes the compiler stop here instead
    // of leaving a second, unrelated function.
    void ChallengeModeUIOpen(bool flag) override { challenge_.ChallengeModeUIOpen(flag); }
    void CustomChallengeModeSliderValueChanged(float hoursPerDayGoal) {
        challenge_.CustomChallengeModeSliderValueChanged(hoursPerDayGoal);
    }
    void ChallengeModeConfirm() { challenge_.ChallengeModeConfirm(); }
    void ChallengeModeUIClose() { challenge_.ChallengeModeUIClose(); }

    // ---- the bunny
    void SetBunAppearance(std::string_view emotion, std::string_view action) {
        // Acts on this app's own bunny_, whereas SetAllBunAppearances further down goes to
        // MultiplayerScript. Both arguments are views, so their text has to last for the whole
        // call.
        bunny_.SetBunAppearance(emotion, action);
    }
    void BunnyNameOnEndEdit(const std::string& name) { bunny_.BunnyNameOnEndEdit(name); }
    // editBunny_ was given bunny_ when it was built, so it can reach the bunny without coming back
    // through this class.
    void EditBunnyButton() { editBunny_.EditBunnyButton(); }
    void MoveBunnyOrientation() { editBunny_.MoveBunnyOrientation(); }
    void SaveStudyBookPosition() { editBunny_.SaveStudyBookPosition(); }

    // ---- the room
    void DisplayOwnedItems() { room_.DisplayOwnedItems(); }
    void AddItemToRoom(const std::string& itemName) { room_.AddItemToRoom(itemName); }
    void RemoveItemFromRoom(const std::string& itemName) { room_.RemoveItemFromRoom(itemName); }
    void ClearRoom() { room_.ClearRoom(); }
    void FreezeRoomLogicToggle(bool flag) { room_.FreezeRoomLogicToggle(flag); }
    void SortItemOrderToggle() { room_.SortItemOrderToggle(); }

    // ---- engagement
    void LanguageSelectionToggle() override { engagement_.LanguageSelectionToggle(); }
    void LanguageSelectionChosen(int index) { engagement_.LanguageSelectionChosen(index); }
    // Defined in Script.cpp, which keeps the header of TutorialManagerScript out of this one. It
    // does nothing when there is no tutorial instance.
    void TutorialButton();
    void ShareButton() { sharing_.ShareButton(); }
    void InitAndroidInAppReview() { sharing_.InitAndroidInAppReview(); }
    void QuilletAd() { sharing_.QuilletAd(); }
    void ToggleMusicCreditPopUp(bool flag) { sharing_.ToggleMusicCreditPopUp(flag); }
    void ToggleFaqPopUp(bool flag) { sharing_.ToggleFaqPopUp(flag); }

    // ---- the basic login and its cloud save
    void AccountUIToggle(bool on) { account_.AccountUIToggle(on); }
    void SignupUIButton() { account_.SignupUIButton(); }
    void SignupClose() { account_.SignupClose(); }
    void ForgotButton() { account_.ForgotButton(); }
    void ResetClose() { account_.ResetClose(); }
    void RegisterButton() { account_.RegisterButton(); }
    void LoginButton() { account_.LoginButton(); }
    void ResetLoginAttempts() { account_.ResetLoginAttempts(); }
    void LogOffButton() { account_.LogOffButton(); }
    // basicCloud_ and account_ are not given each other when they are built; what both are given
    // is session_ and this object.
    void CloudSaveUIToggle(bool on) { basicCloud_.CloudSaveUIToggle(on); }
    void CloudSaveUIHelpToggle() { basicCloud_.CloudSaveUIHelpToggle(); }
    void CloudSave() { basicCloud_.CloudSave(); }
    void CloudLoadUIToggle(bool on) { basicCloud_.CloudLoadUIToggle(on); }
    void CloudLoad() { basicCloud_.CloudLoad(); }
    // msg is a reference, so a caller that starts from a lookup has to rule out null before the
    // call.
    void LoadSet(const std::string& jsonData, vt::Node& msg) { basicCloud_.LoadSet(jsonData, msg); }
    // ---- rewarded video and the free-rewards page
    bool IsRewardedAdVideoNotLoaded() const { return rewards_.IsRewardedAdVideoNotLoaded(); }
    void ToggleAdLoadingStatus(std::string_view status) { rewards_.ToggleAdLoadingStatus(status); }
    void AdPageButton() { rewards_.AdPageButton(); }
    void AdPageHomeButton() { rewards_.AdPageHomeButton(); }
    void FreeRewardButton() { rewards_.FreeRewardButton(); }
    void DailyLuckRewardPopupClose() { rewards_.DailyLuckRewardPopupClose(); }
    void FollowInstagramForIncentive() { rewards_.FollowInstagramForIncentive(); }
    void FollowYoutubeForIncentive() { rewards_.FollowYoutubeForIncentive(); }
    void FollowTwitterForIncentive() { rewards_.FollowTwitterForIncentive(); }
    void FollowDiscordForIncentive() { rewards_.FollowDiscordForIncentive(); }
    void WatchQuilletVideoForIncentive() { rewards_.WatchQuilletVideoForIncentive(); }
    void DonateCoinsUIOpen(bool flag) { rewards_.DonateCoinsUIOpen(flag); }
    void DonateCoinsConfirm() { rewards_.DonateCoinsConfirm(); }

    // ---- the doors upwards (BunnyHost, SessionHost)
    std::int32_t GetCarrots() override;
    // The count is not kept in this class: the call goes straight to ShopManagerScript, so there
    // is no second copy to keep in step. n is signed and is passed on unchanged, a negative value
    // included.
    void AddCarrots(std::int32_t n) override;
    void UpdateAllCurrencyText() override;
    // This and CloseSettings need a ShopManagerScript instance. Without one they return quietly,
    // and the caller is not told.
    void OpenSettings() override;
    void CloseSettings() override;
    // The same operation as AdPageButton under the name the host interface uses, so a change in
    // rewards_.AdPageButton shows in both.
    void OpenRewards() override { rewards_.AdPageButton(); }
    // Writes a field of rewards_. RequestRewardedAd takes no argument, so a caller that wants to
    // name the type does it through this separate call, and the value stays until it is written
    // again.
    void SetAdRewardType(std::string_view type) override { rewards_.adRewardType = type; }
    void RequestRewardedAd() override { rewards_.RequestRewardedAd(); }
    void StartAndroidRequestStoreReview() override { sharing_.StartAndroidRequestStoreReview(); }
    void ResetMusicPlayButtons() override;
    // A static call on MultiplayerScript in Script.cpp, so no instance is looked up at this level.
    void SetAllBunAppearances(std::string_view emotion, std::string_view action) override;

  private:
    // A reference to the shared session, which this class does not own. It has to stay the first
    // member: members are initialised in the order of declaration, and each part below is handed
    // session_ in its constructor.
    AppSession& session_;
    // Declared in the order they are built: each part is given the ones it works with.
    ScriptBunny bunny_;
    // Built after bunny_, which it is given, so it receives a complete part.
    ScriptEditBunny editBunny_;
    ScriptRoom room_;
    // Is given timer_, which is declared further down and does not exist yet. Passing the
    // reference is allowed; using it inside the constructor of ScriptHonesty would not be.
    ScriptHonesty honesty_;
    ScriptChallenge challenge_;
    ScriptTimer timer_;
    // timer_ is given coins_, recording_ and background_ before they are built, and each of these
    // is given timer_ in return. No order of declaration can undo that circle, so calls among them
    // have to wait until the constructor of Script has finished.
    ScriptCoins coins_;
    ScriptRecording recording_;
    ScriptBackground background_;
    ScriptEngagement engagement_;
    ScriptRewards rewards_;
    ScriptSharing sharing_;
    ScriptAccount account_;
    ScriptBasicCloud basicCloud_;
    // Stands below timer_, bunny_, engagement_ and rewards_, which are complete when it receives
    // them. Moving it above any of them would end that.
    ScriptMenu menu_;
    // Built last and therefore destroyed first, as members are destroyed in reverse order; bunny_
    // is the last part to go.
    ScriptStartup startup_;
};

}  // namespace vantorel
