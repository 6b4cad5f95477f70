// Contact sheets of the store: every item of a tab drawn as its store button draws it (the same
// layer stack, the same renderer), so that style and likeness can be judged side by side.
//
//   vantorel_contact_sheet OUT_DIR [--large NAME,NAME,...]
//
// writes OUT_DIR/<tab>.png at tile size (as large as the store shows them on a 750-pixel-wide window);
// OUT_DIR/large.png: the named items (or every seventh of each tab) at 360 units, the largest the room
// shows them (an item's 180 units pinched to twice its size); OUT_DIR/icons.png: every interface icon;
// OUT_DIR/screens.png: the app icon and the room's, break and dialog pictures; OUT_DIR/effects.png: the
// room effects' particles on a light and a dark wall; OUT_DIR/music.png: the music rows' icons.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/files/TextFile.h"
#include "platform/render/Capture.h"
#include "store/Catalogue.h"
#include "store/RoomParticles.h"
#include "store/StoreFormat.h"
#include "tools/MusicCatalogue.h"

namespace {

using vantorel::Catalogue;
using vantorel::CatalogueItem;

// The store button's proportions (assets/layout/store.json): a white face, a cream back and the
// picture, in a scroll view that draws them 1.35 times larger.
constexpr float kPicture = 120;
constexpr float kStoreScale = 1.35f;
constexpr float kCellW = 210, kCellH = 200;
constexpr int kColumns = 10;
const vt::Color kSheet = vt::Color::Rgb8(0xFC, 0xE1, 0xE4);
const vt::Color kFace = vt::Color::Rgb8(0xFF, 0xFF, 0xFF);
const vt::Color kBack = vt::Color::Rgb8(0xFD, 0xF6, 0xEC);

vt::Node& Box(vt::Node& parent, const std::string& name, vt::Vec2 at, vt::Vec2 size, vt::Color color,
              float radius = 0) {
    vt::Node& n = parent.CreateChild(name);
    n.SetLocalPosition(at.x, at.y);
    n.SetSize(size);
    auto& image = n.AddComponent<vt::Image>("", color);
    image.cornerRadius = radius;
    return n;
}

void Label(vt::Node& parent, const std::string& text, vt::Vec2 at, float width, float size) {
    vt::Node& n = parent.CreateChild("Label");
    n.SetLocalPosition(at.x, at.y);
    n.SetSize(width, size * 1.4f);
    auto& t = n.AddComponent<vt::Text>(text, size);
    t.wrap = false;
}

// What one tile shows: a name under a picture drawn into a `side`-unit square node.
struct Tile {
    std::string label;
    std::function<void(vt::Node&)> show;
    vt::Color back = kBack;
};

Tile ItemTile(const CatalogueItem& item) {
    return {item.displayName,
            [&item](vt::Node& picture) { vantorel::store::ShowItemPicture(picture, item); }};
}

Tile PictureTile(const std::string& label, const std::string& picture, vt::Color tint = vt::Color{},
                 vt::Color back = kBack, float fraction = 1) {
    return {label,
            [picture, tint, fraction](vt::Node& node) {
                vt::Node& p = node.CreateChild("Sprite");
                p.SetSize(node.Size() * fraction);
                p.AddComponent<vt::Image>(picture, tint).preserveAspect = true;
            },
            back};
}

// One tile per entry, `side` units of picture, in rows of `columns` from the top left.
bool Sheet(const std::vector<Tile>& tiles, float side, float scale, int columns,
           const std::filesystem::path& file, const std::string& assets) {
    const float cellW = std::max(kCellW, side + 30), cellH = side + 80;
    const int rows = static_cast<int>((tiles.size() + columns - 1) / columns);
    const vt::Vec2 grid{cellW * columns, cellH * rows};
    const vt::Vec2 canvas{grid.x * scale, grid.y * scale};
    vt::Node root("Sheet");
    root.SetSize(canvas);
    root.SetLocalPosition(canvas.x / 2, canvas.y / 2);
    root.AddComponent<vt::Image>("", kSheet);
    vt::Node& all = root.CreateChild("Tiles");
    all.SetSize(grid);
    all.SetLocalScale({scale, scale, 1});
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const float x = (static_cast<float>(i % columns) + 0.5f) * cellW - grid.x / 2;
        const float y = grid.y / 2 - (static_cast<float>(i / columns) + 0.5f) * cellH;
        vt::Node& face = Box(all, tiles[i].label, {x, y}, {cellW - 8, cellH - 8}, kFace, 24);
        Box(face, "Back", {0, 18}, {side + 20, side + 10}, tiles[i].back, 20);
        vt::Node& picture = face.CreateChild("Picture");
        picture.SetLocalPosition(0, 18);
        picture.SetSize(side, side);
        tiles[i].show(picture);
        Label(face, tiles[i].label, {0, -cellH / 2 + 26}, cellW - 12, 17);
    }
    std::string error;
    if (!vt::RenderToPng(root, canvas, static_cast<int>(canvas.x), file, assets, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::printf("%s: %zu pictures\n", file.c_str(), tiles.size());
    return true;
}

// Every picture in the named folders of pictures/, by file name.
std::vector<Tile> FolderTiles(const std::filesystem::path& assets,
                              std::initializer_list<const char*> folders) {
    std::vector<Tile> tiles;
    for (const char* folder : folders) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(assets / "pictures" / folder))
            if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            tiles.push_back(PictureTile(name, std::string(folder) + "/" + name));
    }
    return tiles;
}

// Each room effect's particles in each of their tints, on a light wall and on a dark one: glows must
// read as light on both, never as discs.
std::vector<Tile> EffectTiles(const std::string& assets) {
    auto text = vt::ReadWholeFile(std::filesystem::path(assets) / "data/room_effects.json");
    std::vector<Tile> tiles;
    if (!text) return tiles;
    const vt::Color night = vt::Color::Rgb8(0x3A, 0x34, 0x58);
    for (const auto& [name, effect] : vantorel::RoomEffect::Load(*text, "room_effects.json"))
        for (const std::string& picture : effect.pictures) {
            std::vector<vt::Color> tints = effect.tints;
            if (tints.empty()) tints.push_back(vt::Color{});
            for (const vt::Color& tint : tints)
                for (vt::Color back : {kBack, night})
                    tiles.push_back(PictureTile(name, picture, tint, back, 0.6f));
        }
    return tiles;
}

// The music rows' icons as the music screen shows them: a 64-unit picture in a 104-unit mint disc.
std::vector<Tile> MusicTiles(const std::string& assets) {
    auto text = vt::ReadWholeFile(std::filesystem::path(assets) / "data/music.json");
    std::vector<Tile> tiles;
    if (!text) return tiles;
    const vantorel::MusicCatalogue music = vantorel::MusicCatalogue::Load(*text, "music.json");
    for (const vantorel::MusicTrack& track : music.Tracks()) {
        std::string label = track.title.substr(0, track.title.find('\n'));
        tiles.push_back(
            {label, [icon = track.icon](vt::Node& node) {
                 vt::Node& disc = node.CreateChild("IconBack");
                 disc.SetSize(node.Size());
                 disc.AddComponent<vt::Image>("", vt::Color::Rgb8(0xE8, 0xF3, 0xF1)).cornerRadius =
                     node.Size().x / 2;
                 vt::Node& p = node.CreateChild("Icon");
                 p.SetSize(node.Size() * (64.f / 104.f));
                 p.AddComponent<vt::Image>(icon).preserveAspect = true;
             }});
    }
    return tiles;
}

std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) out.push_back(name);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--large")) {
        std::fprintf(stderr, "usage: %s OUT_DIR [--large NAME,NAME,...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::string assets = VT_ASSET_DIR;
    auto text = vt::ReadWholeFile(std::filesystem::path(assets) / "data/catalogue.json");
    if (!text) {
        std::fprintf(stderr, "cannot read the catalogue\n");
        return 1;
    }
    const Catalogue catalogue = Catalogue::Load(*text);

    std::vector<std::string> tabs;
    for (auto& item : catalogue.Items())
        if (std::find(tabs.begin(), tabs.end(), item.tab) == tabs.end()) tabs.push_back(item.tab);
    bool ok = true;
    std::vector<Tile> large;
    for (const std::string& tab : tabs) {
        std::vector<Tile> tiles;
        auto items = catalogue.InTab(tab);
        for (const CatalogueItem* item : items) tiles.push_back(ItemTile(*item));
        ok = Sheet(tiles, kPicture, kStoreScale, kColumns, out / (tab + ".png"), assets) && ok;
        if (argc == 2)
            for (std::size_t i = 0; i < items.size(); i += 7) large.push_back(ItemTile(*items[i]));
    }
    if (argc == 4) {
        for (const std::string& name : SplitNames(argv[3])) {
            const CatalogueItem* item = catalogue.Find(name);
            if (!item) {
                std::fprintf(stderr, "no item %s\n", name.c_str());
                return 1;
            }
            large.push_back(ItemTile(*item));
        }
    }
    ok = Sheet(large, 360, 1, 6, out / "large.png", assets) && ok;
    // The screens' pictures: icons at about the size menus show them, particles as the room does.
    ok = Sheet(FolderTiles(assets, {"ui"}), 96, kStoreScale, kColumns, out / "icons.png", assets) && ok;
    ok = Sheet(FolderTiles(assets, {"app", "room"}), 180, 1, 8, out / "screens.png", assets) && ok;
    ok = Sheet(EffectTiles(assets), kPicture, kStoreScale, kColumns, out / "effects.png", assets) && ok;
    ok = Sheet(MusicTiles(assets), 104, kStoreScale, kColumns, out / "music.png", assets) && ok;
    return ok ? 0 : 1;
}
