#pragma once
// The room as the main controller keeps it: owned items shown in their containers at their saved
// place, putting items in and taking them out, the freeze, the drag preview and the layer screen.
#include <string>
#include <string_view>

#include "core/ScriptPart.h"

namespace vantorel {

class ControlBinder;
class ScriptBunny;

class ScriptRoom : public ScriptPart {
  public:
    ScriptRoom(AppSession& session, vt::Component& owner, ScriptBunny& bunny)
        : ScriptPart(session, owner), bunny_(bunny) {}

    // Brings every room object in line with the owned list.
    void DisplayOwnedItems();
    static void SavePlayerOwnedData();
    static bool IsItemOwned(std::string_view itemName);
    // The room part of the store popup's buttons, for every owned record of that name.
    void AddItemToRoom(const std::string& itemName);
    void RemoveItemFromRoom(const std::string& itemName);
    void ClearRoom();
    // Disables (true) or enables every drag component of the two item containers, hidden ones too.
    void FreezeRoomLogicToggle(bool flag);
    void CreateDragPreview();
    void ResetDragPreview();
    void AlarmClockItemToggle(bool twentyfourhour);
    // Shows the layer screen `SortItemsUI` when hidden, hides it when shown.
    void SortItemOrderToggle();
    void BindControls(ControlBinder& bind);

  private:
    ScriptBunny& bunny_;
    bool savedLayersApplied_ = false;
};

}  // namespace vantorel
