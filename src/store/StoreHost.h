#pragma once
// What the store's screens need from the features built on top of them: the settings screen's app-wide
// power saving, its way into the language choice and challenge mode's goal page.
namespace vantorel {

class StoreHost {
  public:
    virtual ~StoreHost() = default;
    virtual void PowerSaveToggle(bool powersave) = 0;
    virtual void LanguageSelectionToggle() = 0;
    virtual void ChallengeModeUIOpen(bool flag) = 0;
};

}  // namespace vantorel
