#include "engagement/PerfectAttendance.h"

#include <array>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

namespace vantorel::attendance {
namespace {

constexpr const char* kTemplate = "PerfectAttendanceTemplate";
constexpr const char* kStoreButton =
    "Store UI/StoreScroll/StoreScrollContainerOfElements/StoreItemButtons/perfectattendanceButton";

// Copies the template's parts into `item`, scaled from the template's size to the item's.
void Dress(vt::Node& ui, vt::Node& item) {
    if (item.FindChild("metal")) return;
    vt::Node* templ = ui.FindChild(kTemplate);
    if (!templ) return;
    const float k = item.Size().x / templ->Size().x;
    for (std::size_t i = 0; i < templ->ChildCount(); ++i) {
        vt::Node& part = item.AddChild(templ->Child(i)->Clone());
        vt::Vec3 p = part.LocalPosition();
        part.SetLocalPosition({p.x * k, p.y * k, 0});
        part.SetLocalScale(k);
    }
    // The parts draw the plaque; the item's own picture stays only to take the touches that drag it.
    if (auto* image = item.GetComponent<vt::Image>()) image->color.a = 0;
}

}  // namespace

const char* FinishFor(std::int32_t b) {
    if (b >= 365) return "gold";
    if (b >= 200) return "silver";
    if (b >= 60) return "bronze";
    return "wood";
}

std::optional<std::string> DaysLabelFor(std::int32_t b) {
    if (b >= 365) return std::to_string(b);
    static constexpr std::array<std::int32_t, 9> kMilestones = {300, 250, 200, 150, 100, 60, 30, 14, 7};
    for (std::int32_t m : kMilestones)
        if (b >= m) return std::to_string(m);
    return std::nullopt;
}

vt::Node* RoomItem(vt::Node& ui) {
    vt::Node* item = ui.Find(std::string("DraggableItems/") + kItem);
    if (item) Dress(ui, *item);
    return item;
}

vt::Node* StorePreview(vt::Node& ui) {
    vt::Node* button = ui.Find(kStoreButton);
    if (!button) return nullptr;
    if (vt::Node* preview = button->Find(std::string("image/") + kItem)) return preview;
    // The button's own picture makes way for the plaque, which shows its finish and days there too.
    vt::Node* picture = button->FindChild("Picture");
    if (!picture) return nullptr;
    vt::Node& image = button->CreateChild("image");
    image.SetSize(picture->Size());
    image.SetLocalPosition(picture->LocalPosition());
    image.SetSiblingIndex(picture->SiblingIndex() + 1);
    picture->SetActive(false);
    vt::Node& preview = image.CreateChild(kItem);
    preview.SetSize(picture->Size());
    Dress(ui, preview);
    return &preview;
}

}  // namespace vantorel::attendance
