#pragma once
// The room's objects: one hidden object per catalogue item, named by the item, in the container the
// room draws it from, each item with its drag component. The room only shows, moves and scales them.
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Node.h"

namespace vantorel {

class Catalogue;
struct RoomEffect;
using RoomEffects = std::map<std::string, RoomEffect, std::less<>>;

// Room object sizes in canvas units: the room canvas, and an item's usual longer side.
inline constexpr vt::Vec2 kRoomCanvas{750, 1334};
inline constexpr float kRoomItemSize = 180;

// Fills `Wallpapers`, `DraggableItemsBehindBun` and `DraggableItems` under `uiContainer`; items
// named in `effects` become moving particles. Throws std::runtime_error when a container is missing.
void BuildRoomObjects(vt::Node& uiContainer, const Catalogue& catalogue, const RoomEffects& effects);
// The same with the installed catalogue and effects; a failure is logged and leaves the room without items.
void BuildRoomObjects(vt::Node& uiContainer);

}  // namespace vantorel
