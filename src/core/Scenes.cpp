/*
 * Turns a scene index into a finished tree of nodes. MakeLoader pairs controller names with
 * functions that add the matching component, BuildScene loads a layout through that loader and,
 * for the main scene, adds the room objects and the buddy bunnies, and LoadScene hands the same
 * work to the world as a request to run later. The root is returned as a unique_ptr, so ownership
 * leaves with it.
 */
#include "core/Scenes.h"

#include "bunny/BuddyBehavior.h"
#include "bunny/BunnyEffects.h"
#include "bunny/EditBunnyDragScript.h"
#include "bunny/Feeding.h"
#include "bunny/HappyMeter.h"
#include "core/ScreenKeyboard.h"
#include "core/Script.h"
#include "core/SplashScript.h"
#include "core/backup/BackupScreen.h"
#include "engagement/AnnouncementPanel.h"
#include "engagement/DailycheckinScript.h"
#include "engagement/HouseAdClipScreen.h"
#include "engagement/TutorialManagerScript.h"
#include "online/Cloud.h"
#include "online/MultiplayerScript.h"
#include "platform/Platform.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneLoader.h"
#include "stats/PinchZoom.h"
#include "stats/UltimateStatsUI.h"
#include "store/CoinFlight.h"
#include "store/RoomDrag.h"
#include "store/RoomLayers.h"
#include "store/RoomObjects.h"
#include "store/ShopManagerScript.h"
#include "tools/FlashCardRows.h"
#include "tools/FlashCardsScript.h"
#include "tools/MusicUi.h"
#include "tools/TodoListItemSmartDraggable.h"
#include "tools/TodoScript.h"

namespace vantorel {
namespace {
// Makes a new loader for each build and reads the asset folder from the current platform at that
// moment, so nothing is carried over from one scene to the next.
vt::SceneLoader MakeLoader() {
    vt::SceneLoader loader(vt::Platform::Current().assetFolder / "layout");
    // The string is a key compared as text, while the type in the lambda is checked by the
    // compiler. Renaming a class therefore does not rename its key: the two have to be kept in
    // step by hand, and a new controller type needs an entry of its own here.
    loader.AddController("Script", [](vt::Node& n) { n.AddComponent<Script>(); });
    loader.AddController("SplashScript", [](vt::Node& n) { n.AddComponent<SplashScript>(); });
    loader.AddController("ScreenKeyboard", [](vt::Node& n) { n.AddComponent<ScreenKeyboard>(); });
    loader.AddController("ShopManagerScript", [](vt::Node& n) { n.AddComponent<ShopManagerScript>(); });
    loader.AddController("HappyMeter", [](vt::Node& n) { n.AddComponent<HappyMeter>(); });
    loader.AddController("UltimateStatsUI", [](vt::Node& n) { n.AddComponent<UltimateStatsUI>(); });
    // The key is lower case because the class is spelled that way too.
    loader.AddController("musicui", [](vt::Node& n) { n.AddComponent<musicui>(); });
    loader.AddController("PinchZoom", [](vt::Node& n) { n.AddComponent<PinchZoom>(); });
    loader.AddController("TodoScript", [](vt::Node& n) { n.AddComponent<TodoScript>(); });
    loader.AddController("TodoListItemSmartDraggable",
                         [](vt::Node& n) { n.AddComponent<TodoListItemSmartDraggable>(); });
    loader.AddController("BackupScreen", [](vt::Node& n) { n.AddComponent<BackupScreen>(); });
    loader.AddController("FlashCardsScript", [](vt::Node& n) { n.AddComponent<FlashCardsScript>(); });
    loader.AddController("SmartFlashCardProject",
                         [](vt::Node& n) { n.AddComponent<SmartFlashCardProject>(); });
    loader.AddController("SmartFlashCardItem", [](vt::Node& n) { n.AddComponent<SmartFlashCardItem>(); });
    loader.AddController("BunnyAnimationTapAreaScript",
                         [](vt::Node& n) { n.AddComponent<BunnyAnimationTapAreaScript>(); });
    loader.AddController("Twinkle", [](vt::Node& n) { n.AddComponent<Twinkle>(); });
    loader.AddController("Breathe", [](vt::Node& n) { n.AddComponent<Breathe>(); });
    loader.AddController("FrameCycle", [](vt::Node& n) { n.AddComponent<FrameCycle>(); });
    loader.AddController("DragScript", [](vt::Node& n) { n.AddComponent<DragScript>(); });
    loader.AddController("DraggableCarrot", [](vt::Node& n) { n.AddComponent<DraggableCarrot>(); });
    loader.AddController("EditBunnyDragScript", [](vt::Node& n) { n.AddComponent<EditBunnyDragScript>(); });
    loader.AddController("SortItemsLayer", [](vt::Node& n) { n.AddComponent<SortItemsLayer>(); });
    loader.AddController("SortItemDraggable", [](vt::Node& n) { n.AddComponent<SortItemDraggable>(); });
    loader.AddController("FakeCoinGravitate", [](vt::Node& n) { n.AddComponent<FakeCoinGravitate>(); });
    loader.AddController("CoinGravitate", [](vt::Node& n) { n.AddComponent<CoinGravitate>(); });
    loader.AddController("FakeCoinImageTrigger", [](vt::Node& n) { n.AddComponent<FakeCoinImageTrigger>(); });
    loader.AddController("CoinMainTrigger", [](vt::Node& n) { n.AddComponent<CoinMainTrigger>(); });
    loader.AddController("DailycheckinScript", [](vt::Node& n) { n.AddComponent<DailycheckinScript>(); });
    loader.AddController("HouseAdClipScreen", [](vt::Node& n) { n.AddComponent<HouseAdClipScreen>(); });
    loader.AddController("TutorialManagerScript",
                         [](vt::Node& n) { n.AddComponent<TutorialManagerScript>(); });
    loader.AddController("AnnouncementPanel", [](vt::Node& n) { n.AddComponent<AnnouncementPanel>(); });
    loader.AddController("Cloud", [](vt::Node& n) { n.AddComponent<Cloud>(); });
    loader.AddController("MultiplayerScript", [](vt::Node& n) { n.AddComponent<MultiplayerScript>(); });
    return loader;
}
}  // namespace

std::unique_ptr<vt::Node> BuildScene(int index) {
    // Index 0 alone gets the splash layout. Every other value falls through to the main scene, so
    // BuildScene(7) gives the same tree as BuildScene(1).
    if (index == kSplashScene) return MakeLoader().Load("splash_scene.json");
    auto root = MakeLoader().Load("main_scene.json");
    // The tree has not been returned yet, so both steps are handed their node from root instead of
    // looking for it in the world. BuildRoomObjects has finished by the time EquipBuddyBunnies
    // runs; keep that order when adding steps.
    BuildRoomObjects(root->Require("Canvas/UIContainer"));
    EquipBuddyBunnies(root->Require("Canvas/UIContainer"));
    return root;
}

void LoadScene(int index) {
    auto& platform = vt::Platform::Current();
    // The lambda can run after this function has returned, so index is copied. Capturing platform
    // by reference is fine there: it refers to the object that Current() returned, not to a local
    // variable.
    platform.world->RequestScene([index, &platform] {
        // Set before the build, so that code running while the nodes are made already reads the
        // new index.
        platform.app.sceneIndex = index;
        return BuildScene(index);
    });
}

}  // namespace vantorel
