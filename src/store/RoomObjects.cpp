#include "store/RoomObjects.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/log/Log.h"
#include "store/Catalogue.h"
#include "store/RoomAlarmClock.h"
#include "store/RoomDrag.h"
#include "store/RoomParticles.h"

namespace vantorel {
namespace {

// Where the room keeps an item; null for bunny colours, which the bunny wears instead.
vt::Node* ContainerFor(const CatalogueItem& item, const Catalogue& catalogue, vt::Node& wallpapers,
                       vt::Node& behind, vt::Node& front) {
    if (item.category == "buncolor") return nullptr;
    if (item.category == "wallpaper") return &wallpapers;
    if (catalogue.DrawnBehindBunny(item.name)) return &behind;
    return &front;
}

vt::Node& Require(vt::Node& parent, const char* name) {
    vt::Node* n = parent.FindChild(name);
    if (!n) throw std::runtime_error(parent.Path() + " has no room container " + name);
    return *n;
}

void AddLayer(vt::Node& object, const PictureLayer& layer, const char* name) {
    vt::Vec2 box = object.Size();
    vt::Node& child = object.CreateChild(name);
    child.SetSize(layer.area.w * box.x, layer.area.h * box.y);
    child.SetLocalPosition((layer.area.x + layer.area.w / 2 - 0.5f) * box.x,
                           (layer.area.y + layer.area.h / 2 - 0.5f) * box.y);
    auto& image = child.AddComponent<vt::Image>(layer.picture, layer.tint.value_or(vt::Color{}));
    image.preserveAspect = true;
    image.raycastTarget = false;  // the object itself takes the touches
}

void AddObject(vt::Node& container, const CatalogueItem& item, const Catalogue& catalogue,
               const RoomEffects& effects) {
    auto effect = effects.find(item.name);
    auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(item.name));
    if (effect != effects.end() && effect->second.FillsRoom()) {
        // A room-filling effect is its particles; the object itself draws nothing.
        vt::Node& object = container.CreateChild(item.name);
        object.SetSize(kRoomCanvas);
        object.AddComponent<vt::Image>("", vt::Color{1, 1, 1, 0}).raycastTarget = false;
        object.AddComponent<RoomParticles>(effect->second, seed);
        object.SetActive(false);
        return;
    }
    bool fillsRoom = item.category == "wallpaper" || !item.roomPicture.empty();
    std::vector<PictureLayer> layers = item.Layers(true);
    vt::Node& object = container.CreateChild(item.name);
    if (fillsRoom) {
        object.SetSize(kRoomCanvas);
    } else {
        float side = item.roomSize > 0 ? item.roomSize : kRoomItemSize;
        object.SetSize(side, side);  // item pictures are square
    }
    auto& image =
        object.AddComponent<vt::Image>(layers.front().picture, layers.front().tint.value_or(vt::Color{}));
    image.preserveAspect = !fillsRoom;
    // Backgrounds and room-filling effects must not swallow the touches meant for the items.
    image.raycastTarget = !fillsRoom;
    for (std::size_t i = 1; i < layers.size(); ++i) {
        bool whole = layers[i].area.w == 1 && layers[i].area.h == 1;
        AddLayer(object, layers[i], whole ? "overlay" : "badge");
    }
    if (item.name == "alarmclock") {
        // The clock's time is written into this text while it is in the room.
        vt::Node& text = object.CreateChild("text");
        text.SetSize(object.Size().x * 0.92f, object.Size().y * 0.22f);
        text.SetLocalPosition(0, -object.Size().y * 0.42f);
        // A plate keeps the digits readable over any wallpaper.
        auto& plate = text.AddComponent<vt::Image>("", vt::Color{1.f, 0.992f, 0.973f, 0.9f});
        plate.cornerRadius = text.Size().y / 2;
        plate.raycastTarget = false;
        auto& t = text.AddComponent<vt::Text>("", object.Size().y * 0.18f);
        t.bold = true;
        object.AddComponent<AlarmClockScript>();
    }
    // An animated item's particles play over its picture and go where it goes.
    if (effect != effects.end()) object.AddComponent<RoomParticles>(effect->second, seed);
    if (auto scale = catalogue.InitialScale(item.name)) object.SetLocalScale({scale->x, scale->y, 1});
    object.SetActive(false);
}

}  // namespace

void BuildRoomObjects(vt::Node& uiContainer, const Catalogue& catalogue, const RoomEffects& effects) {
    vt::Node& wallpapers = Require(uiContainer, "Wallpapers");
    vt::Node& behind = Require(uiContainer, "DraggableItemsBehindBun");
    vt::Node& front = Require(uiContainer, "DraggableItems");
    for (const CatalogueItem& item : catalogue.Items())
        if (vt::Node* container = ContainerFor(item, catalogue, wallpapers, behind, front))
            AddObject(*container, item, catalogue, effects);
    // Every item drags, and so do the objects the scene itself puts among them (the study book).
    for (vt::Node* items : {&behind, &front})
        for (std::size_t i = 0; i < items->ChildCount(); ++i)
            if (!items->Child(i)->GetComponent<DragScript>()) items->Child(i)->AddComponent<DragScript>();
}

void BuildRoomObjects(vt::Node& uiContainer) {
    try {
        BuildRoomObjects(uiContainer, Catalogue::Get(), RoomEffect::All());
    } catch (const std::exception& e) {
        vt::log::Error(std::string("room objects not built: ") + e.what());
    }
}

}  // namespace vantorel
