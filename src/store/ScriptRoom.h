#pragma once
// The room as the main controller fills it: owned items placed in their containers.
namespace vantorel {

class ScriptRoom {
public:
    // An item is being dragged: at most one room object is held at a time.
    static inline bool dragging = false;

    // Placing owned items comes with the room; until then the room shows its wallpaper only.
    void DisplayOwnedItems() {}
    void FreezeRoomLogicToggle(bool /*flag*/) {}
};

}  // namespace vantorel
