/*
 * Asks for 60 frames per second, then runs a coroutine that waits for a frame's end and half a
 * second before loading the main scene.
 */
#include "core/SplashScript.h"

#include "core/Scenes.h"
#include "platform/Platform.h"
#include "platform/engine/World.h"

namespace vantorel {

void SplashScript::Start() {
    auto& app = vt::Platform::Current().app;
    app.vSyncCount = 0;
    app.targetFrameRate = 60;
    GetWorld()->GetCoroutines().Start(ShowThenLoad(), &GetNode());
}

vt::Task SplashScript::ShowThenLoad() {
    co_await vt::EndOfFrame();
    co_await vt::Wait(kSplashSeconds);
    LoadScene(kMainScene);
}

}  // namespace vantorel
