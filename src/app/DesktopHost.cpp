/*
 * Connects to a display and then runs the app's loop in a window until it is closed or the wanted
 * number of frames is reached. Each pass drains SDL's events into the world's input, brings vsync
 * and the screen saver in line with what the app asks, advances the app by one frame, then draws,
 * presents and waits out the rest of the frame's time. Pointer positions are turned into canvas
 * coordinates before the app sees them. The sound output and track player put in for the run are
 * taken out again before the app is shut down, because they depend on objects local to the loop.
 */
#include "app/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/AppRuntime.h"
#include "app/AssetFolder.h"
#include "app/DesktopWindow.h"
#include "app/FrameStats.h"
#include "app/PinchEmulator.h"
#include "app/WheelScroll.h"
#include "platform/audio/MixerAudioOutput.h"
#include "platform/audio/MixerTrackPlayer.h"
#include "platform/files/FileChooser.h"
#include "platform/log/Log.h"
#include "platform/render/AssetLibrary.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"

namespace vantorel {
namespace {

// Looked up afresh for each conversion and each draw, so a canvas that changes size is followed at
// once. Without a node named Canvas, 750 by 1334 stands in.
vt::Vec2 CanvasSize(AppRuntime& app) {
    vt::Node* canvas = app.World().Root().FindChild("Canvas");
    return canvas ? canvas->Size() : vt::Vec2{750, 1334};
}

// A variable that is set but empty counts as unset, so SDL_VIDEODRIVER="" is no request for a
// driver.
bool Unset(const char* variable) {
    const char* value = SDL_getenv(variable);
    return !value || !*value;
}

}  // namespace

bool OpenDisplay(std::string* error) {
    SDL_SetHint(SDL_HINT_APP_NAME, "Vantorel");
    bool asked = !Unset("SDL_VIDEODRIVER");
    std::string problem;
    // With neither variable set and no driver asked for, SDL is not even started: it could succeed
    // with an invisible driver and hide the problem.
    if (!asked && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
        problem = "DISPLAY and WAYLAND_DISPLAY are not set";
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = SDL_GetError();
    } else {
        const char* driver = SDL_GetCurrentVideoDriver();
        bool invisible =
            driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        // An invisible driver is accepted only when SDL_VIDEODRIVER was set. On this return the
        // video subsystem stays open for the window to use.
        if (!invisible || asked) return true;
        problem = std::string(
                      "the one in DISPLAY or WAYLAND_DISPLAY did not answer, and SDL fell back to its "
                      "invisible ") +
                  driver + " driver";
        // Undoes the successful start above, so a refusal leaves no video subsystem running.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    *error = "no display found (" + problem +
             "), so there is nowhere to open the window.\n"
             "  To run without a window:  vantorel --headless  (--frames N stops after N frames)\n"
             "  To use a virtual display: xvfb-run -a vantorel";
    return false;
}

bool RunDesktop(AppRuntime& app, std::string* error) {
    vt::RenderSystem system;
    if (!system.Ok(error)) return false;
    // Locals are destroyed in reverse order. Declared before the assets and the renderer, the
    // window and its SDL renderer outlive what draws through them.
    DesktopWindow win;
    if (!win.Open(app.GetOptions().windowHeight, app.Platform().cacheFolder, error)) return false;

    vt::AssetLibrary assets(app.Platform().assetFolder.string());
    assets.UseDiskCache(app.Platform().cacheFolder / "pictures");
    if (vt::render::SurfacePtr icon = assets.LoadSurface(kAppIconPicture, 128))
        SDL_SetWindowIcon(win.Window(), icon.get());
    vt::TextRenderer text;
    vt::Renderer renderer(win.Renderer(), assets, text);
    FrameStats stats(app.GetOptions().frameStats);
    PinchEmulator pinch;
    vt::MixerAudioOutput sound(app.Platform().assetFolder / "sounds");
    // From here audio sources play through a local object, so the output must be set back before
    // this function returns.
    vt::AudioSource::SetOutput(&sound);
    const auto musicFolder = app.Platform().assetFolder / "music";
    // The sound device opens meanwhile; the music, which needs it, is set up once the first frame is
    // shown (the splash plays none), so that the first frame does not wait for the device.
    auto startMusic = [&] {
        // Without a working sound device the app keeps the track player it had; the media controls
        // start either way.
        if (sound.Ok()) app.SetTrackPlayer(std::make_unique<vt::MixerTrackPlayer>(musicFolder));
        app.StartMediaControls();
    };

    // Minimising comes back as a window event, and it is that event, handled in the loop, that
    // puts the app in the background.
    app.Platform().app.moveTaskToBack = [&] { SDL_MinimizeWindow(win.Window()); };
    // Backups and card files are chosen with the desktop's chooser where it offers one.
    std::unique_ptr<vt::FileChooser> chooser = vt::MakePortalFileChooser();
    // The scope gets a bare pointer, null where the desktop has no chooser. It is declared after
    // the owner, so it ends before the chooser is destroyed.
    vt::FileChooser::Scope chooserScope(chooser.get());
    // SDL sends SDL_TEXTINPUT events only while text input is started.
    SDL_StartTextInput();

    bool running = true;
    bool vsync = false, vsyncWanted = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());

    // Events come in window points; the renderer knows the letterbox and the pixel density.
    auto toCanvas = [&](int x, int y) {
        return renderer.WindowToCanvas(win.Window(), {static_cast<float>(x), static_cast<float>(y)},
                                       CanvasSize(app));
    };
    // SDL gives touches as fractions of the window, not points: 0.5, 0.5 is its middle. Hence a
    // second conversion that needs no window.
    auto fingerToCanvas = [&](float nx, float ny) {
        return renderer.NormalizedToCanvas({nx, ny}, CanvasSize(app));
    };

    int frames = 0;
    const Options& options = app.GetOptions();
    // What the window system lost must be shown again; the kept picture serves, unpainted.
    auto uncovered = [&] {
        // Both sides must be told. The window's flag makes the next Present show the full picture
        // even if the frame changes nothing, where it would otherwise return early.
        renderer.RefreshOutput();
        win.Uncovered();
    };
    while (running) {
        // The update phase takes in the event handling as well as the app's frame; it lasts until
        // the draw phase begins, or until EndFrame when nothing is drawn.
        stats.Begin(FrameStats::Phase::Update);
        vt::Input& in = app.World().GetInput();
        SDL_Event e;
        // The queue is emptied before the frame runs, so one frame sees all input that has
        // arrived. A quit does not cut this short: the remaining events and one last frame are
        // still handled.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_HIDDEN:
                            app.SetBackground(true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                        // An exposed window is in view, so it also ends the background state, even
                        // if no restored or shown event came.
                        case SDL_WINDOWEVENT_EXPOSED:
                            app.SetBackground(false);
                            uncovered();
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            // A change of size needs a full redisplay but says nothing about
                            // visibility, so the background state is left alone.
                            uncovered();
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            app.SetFocus(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            app.SetFocus(false);
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    app.SetBackground(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    app.SetBackground(false);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Those are
                    // dropped here and in the two cases below, or each touch would arrive twice,
                    // once as a finger and once as the mouse.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    // Whether Ctrl is held is read when the button goes down; a later release of
                    // the key reaches the emulator through CtrlReleased.
                    pinch.Down(in, toCanvas(e.button.x, e.button.y), (SDL_GetModState() & KMOD_CTRL) != 0);
                    break;
                case SDL_MOUSEMOTION:
                    // The state is a mask of the buttons held during the motion, so moves without
                    // the left button, mere hovering, are not passed on.
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                    pinch.Move(in, toCanvas(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    pinch.Up(in, toCanvas(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    int mx, my;
                    // The scroll is aimed at the pointer, whose place is asked of SDL in window
                    // points, the same units as the button events.
                    SDL_GetMouseState(&mx, &my);
                    in.PushScroll(toCanvas(mx, my), WheelScrollAmount(e.wheel));
                    break;
                }
                // Real touches: finger ids start above the mouse's 0 and the emulated second finger.
                case SDL_FINGERDOWN:
                    // Down, move and up must add the same 100, or a touch would not be matched
                    // with its own release: SDL's finger 3 is 103 in all three.
                    in.PushDown(100 + static_cast<int>(e.tfinger.fingerId),
                                fingerToCanvas(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERMOTION:
                    in.PushMove(100 + static_cast<int>(e.tfinger.fingerId),
                                fingerToCanvas(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    in.PushUp(100 + static_cast<int>(e.tfinger.fingerId),
                              fingerToCanvas(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_TEXTINPUT:
                    in.PushText(e.text.text);
                    break;
                case SDL_KEYDOWN: {
                    // The modifiers come from the event, as they were at the key press. Each KMOD
                    // mask covers the left and the right key, so either sets the app's single bit.
                    const Uint16 held = e.key.keysym.mod;
                    const unsigned mods = ((held & KMOD_SHIFT) ? vt::kModShift : 0u) |
                                          ((held & KMOD_ALT) ? vt::kModAlt : 0u) |
                                          ((held & KMOD_CTRL) ? vt::kModCtrl : 0u);
                    switch (e.key.keysym.sym) {
                        case SDLK_ESCAPE:
                        case SDLK_AC_BACK:
                            in.PushKey(vt::Key::Back);
                            break;
                        case SDLK_BACKSPACE:
                            in.PushKey(vt::Key::Backspace);
                            break;
                        case SDLK_RETURN:
                        case SDLK_KP_ENTER:
                            in.PushKey(vt::Key::Return, mods);
                            break;
                        // Moving between the controls of a screen, and using them, without a pointer.
                        case SDLK_TAB:
                            in.PushKey(vt::Key::Tab, mods);
                            break;
                        case SDLK_UP:
                            in.PushKey(vt::Key::Up, mods);
                            break;
                        case SDLK_DOWN:
                            in.PushKey(vt::Key::Down, mods);
                            break;
                        case SDLK_SPACE:
                            in.PushKey(vt::Key::Space, mods);
                            break;
                        case SDLK_LEFT:
                            in.PushKey(vt::Key::Left, mods);
                            break;
                        case SDLK_RIGHT:
                            in.PushKey(vt::Key::Right, mods);
                            break;
                        // The keyboard's media keys reach the window itself where no desktop player
                        // service takes them (MPRIS answers them otherwise).
                        case SDLK_AUDIOPLAY:
                            // Asks for the opposite of the current state, so the one key both
                            // starts and pauses; the stop key below only ever asks for false.
                            app.Music().MediaRequest(!app.Music().Current().playing);
                            break;
                        case SDLK_AUDIOSTOP:
                            app.Music().MediaRequest(false);
                            break;
                        // SDL's key symbol is the unshifted one: Shift and A arrive as the letter
                        // a with the shift bit set. The typed character itself comes separately,
                        // as SDL_TEXTINPUT.
                        default:
                            // The main screen's shortcuts; a field being typed in takes the text instead.
                            if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z)
                                in.PushLetter(static_cast<char>(e.key.keysym.sym), mods);
                            break;
                    }
                    break;
                }
                case SDL_KEYUP:
                    // Ctrl may be let go while the button is still down, so the emulator hears of
                    // it here and not only at the button's release.
                    if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)
                        pinch.CtrlReleased(in);
                    break;
                default:
                    break;
            }
        }

        const vt::AppControl& control = app.Platform().app;
        // SDL is asked only when the wish changes, not on every frame. The wish and the result are
        // kept apart: if SDL refuses, vsync stays false and the request is not repeated each pass.
        if ((control.vSyncCount > 0) != vsyncWanted) {
            vsyncWanted = control.vSyncCount > 0;
            // The software renderer cannot wait for the screen; then the loop paces itself.
            vsync = SDL_RenderSetVSync(win.Renderer(), vsyncWanted ? 1 : 0) == 0 && vsyncWanted;
        }
        // The right side is true when the saver is already off, so the calls are made only when
        // the wish and SDL's state differ.
        if (control.screenNeverSleeps != (SDL_IsScreenSaverEnabled() == SDL_FALSE)) {
            if (control.screenNeverSleeps) {
                SDL_DisableScreenSaver();
            } else {
                SDL_EnableScreenSaver();
            }
        }

        // There is no chooser on some desktops; where there is one, it is polled once a pass,
        // background passes included.
        if (chooser) chooser->Poll();
        Uint64 now = SDL_GetPerformanceCounter();
        // Ticks divided by ticks per second give seconds. As last moves up to now in full, time
        // above the cap is dropped and not made up later: a stall of 3 s advances the app by 0.25
        // s once.
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        // A frame after a long stall (a dragged window, a suspended laptop) counts as a short one:
        // time away is the wall clock's business, not the frame's.
        app.Frame(std::min(dt, 0.25f));

        ++frames;
        // Closing the window ends the run too: the frame it was closed in is the one a --screenshot keeps.
        bool lastFrame = !running || (options.exitAfterFrames > 0 && frames >= options.exitAfterFrames);
        bool shown = false;
        // Stays 0, and shown stays false, for a background frame that is not drawn, so the
        // statistics count it as a frame without pixels.
        std::int64_t repainted = 0;
        // The last frame is drawn even in the background, so that a screenshot at exit has a
        // picture to save.
        if (!control.inBackground || lastFrame) {
            stats.Begin(FrameStats::Phase::Draw);
            if (lastFrame && !options.screenshotAtExit.empty())
                renderer.RefreshOutput();  // the whole frame is read
            renderer.Draw(app.World().Root(), CanvasSize(app));
            repainted = renderer.LastStats().damagePixels;
            // Saved before Present, since SDL leaves the contents of the back buffer undefined
            // once it has been presented.
            if (lastFrame && !options.screenshotAtExit.empty()) {
                std::string shotError;
                if (!vt::SaveRendererToPng(win.Renderer(), options.screenshotAtExit, &shotError))
                    vt::log::Error("Could not save the screenshot: " + shotError);
            }
            stats.Begin(FrameStats::Phase::Present);
            // False when nothing changed and nothing was uncovered; the pacing below depends on
            // this answer.
            shown = win.Present(renderer.ChangedOutput());
        }
        stats.EndFrame(repainted, shown);
        if (lastFrame) running = false;
        // The last-frame check comes first, so a run of a single frame ends without setting up
        // music it would never play.
        if (frames == 1 && running) startMusic();

        // The background rate overrides the app's own: 10 gives 100 ms a pass. In view, a target
        // of 0 or less means 60, about 16.7 ms.
        int fps = control.inBackground ? 10 : (control.targetFrameRate > 0 ? control.targetFrameRate : 60);
        double frameSeconds = 1.0 / fps;
        // Measured from the reading taken just before the app's frame, so update, draw and present
        // count towards the frame's time. With 4 ms spent at 60 per second, 12.67 ms remain, and
        // the cast makes that a delay of 12 ms.
        double spent = (SDL_GetPerformanceCounter() - now) / freq;
        // A frame that showed nothing did not wait for the screen either.
        if (!(vsync && shown) && spent < frameSeconds)
            SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }
    SDL_StopTextInput();
    // Audio sources go back to the app's own output before the local mixer output is destroyed at
    // the end of this function.
    vt::AudioSource::SetOutput(&app.Audio());
    // The mixer's tracks close before the audio device does.
    app.SetTrackPlayer(std::make_unique<vt::RecordingTrackPlayer>(musicFolder));
    // Comes after the output and the track player were replaced, so the shutdown no longer works
    // through the mixer.
    app.Shutdown();
    return true;
}

}  // namespace vantorel
