// Desktop client: the SDL2 window with an OpenGL 3.3 core context and Dear ImGui over the game's
// frame loop. Each frame: window events into the engine's input, the screen size from the
// window, one world step, then the scene, the canvases and the simulated ads drawn, and the
// frame paced to the application's target rate. Sound goes to SDL's audio device; a hidden or
// minimised window pauses the application (WindowPause) and is neither stepped nor drawn.
//
// With --frames (or --seconds) the window steps fixed 1/60 s frames as the headless runner does,
// unpaced, with the wall clock moving by those frames, and ignores focus changes, so a scripted
// run under Xvfb is deterministic; --screenshot saves the last of those frames, --click clicks
// and --hide-window hides and shows it by script. Without a display it stops with an error that
// points to --headless: a player would otherwise wait on a window that never comes.
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/woodyard/desktop.h"
#include "apps/woodyard/desktop/ad_overlay_view.h"
#include "apps/woodyard/desktop/gl_api.h"
#include "apps/woodyard/desktop/native_dialog_view.h"
#include "apps/woodyard/desktop/scene_renderer.h"
#include "apps/woodyard/desktop/screenshot.h"
#include "apps/woodyard/desktop/sdl_audio.h"
#include "apps/woodyard/desktop/sdl_keys.h"
#include "apps/woodyard/desktop/ui_painter.h"
#include "apps/woodyard/desktop/window_pause.h"
#include "apps/woodyard/headless_runner.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/device/program_url_opener.h"
#include "engine/input/input_system.h"
#include "engine/render/render_frame.h"
#include "engine/ui/ad_overlay.h"

namespace woodyard {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultFrameRate = 60;
// The window is sized as a phone held upright: 9:16, 90% of the display's usable height.
constexpr float kPortraitAspect = 9.0f / 16.0f;
// Density that makes the window's short side 360 dp, as a typical phone; ad boxes are sized in dp.
constexpr float kWindowShortSideDp = 360.0f;
// A paused client wakes this often to look at its events.
constexpr int kPausedWaitMs = 100;

// Owns the SDL window, its GL context and the ImGui context with its back ends.
class Window {
 public:
  ~Window() {
    if (imguiGl_) ImGui_ImplOpenGL3_Shutdown();
    if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
  }

  // False, with the reason in `error`, when there is no display or no OpenGL 3.3 context.
  // A window nobody sees (SDL's offscreen driver when there is no display) serves scripted runs
  // only; a player would wait on it forever.
  bool Open(const AppOptions& options, bool allowOffscreen, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    sdl_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!allowOffscreen && (driver == "offscreen" || driver == "dummy")) {
      error = "no display, only SDL's " + driver + " video driver";
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int width = options.windowWidth;
    int height = options.windowHeight;
    if (width <= 0 || height <= 0) {
      SDL_Rect usable{0, 0, 1280, 720};
      SDL_GetDisplayUsableBounds(0, &usable);
      height = std::max(400, static_cast<int>(static_cast<float>(usable.h) * 0.9f));
      width = static_cast<int>(static_cast<float>(height) * kPortraitAspect);
    }
    window_ =
        SDL_CreateWindow("Woodyard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the player's working folder
    ImGui::StyleColorsDark();
    return true;
  }

  // After the fonts are in the atlas: the back ends build the font texture on their first frame.
  bool StartImGui(std::string& error) {
    imguiSdl_ = ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    imguiGl_ = imguiSdl_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!imguiGl_) error = "the ImGui back ends did not start";
    return imguiGl_;
  }

  SDL_Window* get() const { return window_; }

  // Drawable pixels over window points: above 1 on high-density displays.
  float PixelsPerPoint() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    return w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
  }

 private:
  bool sdl_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool imguiSdl_ = false;
  bool imguiGl_ = false;
};

// Window events into the engine: pointer 0 from the mouse (SDL turns the first finger into mouse
// events too), keys by scancode, focus as the application's focus, and hiding or minimising as
// its pause (in scripted runs too, where only the script hides the window).
class InputPump {
 public:
  InputPump(Window& window, desktop::WindowPause& pause, bool followFocus)
      : window_(window), pause_(pause), followFocus_(followFocus) {}

  // False when the window was closed.
  bool Poll(GameProcess& game, bool overlayOwnsInput) {
    engine::InputSystem* input = engine::InputSystem::Current();
    const bool imguiWantsMouse = ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
    if (overlayOwnsInput && !overlayHadInput_ && input) input->ReleaseAll();
    overlayHadInput_ = overlayOwnsInput;
    if (overlayOwnsInput) pointerDown_ = false;

    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      ImGui_ImplSDL2_ProcessEvent(&event);
      switch (event.type) {
        case SDL_QUIT:
          open = false;
          break;
        case SDL_WINDOWEVENT:
          OnWindowEvent(game, event.window, input);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          if (!input || event.key.repeat || overlayOwnsInput) break;
          engine::KeyCode key = desktop::KeyFromScancode(event.key.keysym.scancode);
          if (key != engine::KeyCode::None) input->FeedKey(key, event.type == SDL_KEYDOWN);
          break;
        }
        case SDL_MOUSEMOTION:
          if (input && !overlayOwnsInput) {
            input->FeedPointer(0, ToScreen(event.motion.x, event.motion.y), pointerDown_);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (!input || overlayOwnsInput) break;
          const bool down = event.type == SDL_MOUSEBUTTONDOWN;
          if (event.button.button == SDL_BUTTON_LEFT) {
            // A press that ImGui takes (the overlay's buttons) never reaches the game; a release
            // always does, so a press the game saw cannot stick.
            if (down && imguiWantsMouse) break;
            if (!down && !pointerDown_) break;
            pointerDown_ = down;
            input->FeedPointer(0, ToScreen(event.button.x, event.button.y), down);
          } else if (event.button.button == SDL_BUTTON_RIGHT) {
            input->FeedMouseButton(1, down);
          } else if (event.button.button == SDL_BUTTON_MIDDLE) {
            input->FeedMouseButton(2, down);
          }
          break;
        }
        default:
          break;
      }
    }
    return open;
  }

 private:
  engine::Vec2 ToScreen(int x, int y) const {
    const float s = window_.PixelsPerPoint();
    return {static_cast<float>(x) * s,
            static_cast<float>(engine::Screen::height()) - static_cast<float>(y) * s};
  }

  void OnWindowEvent(GameProcess& game, const SDL_WindowEvent& e, engine::InputSystem* input) {
    pause_.OnWindowEvent(e);
    if (!followFocus_) return;
    switch (e.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        game.world().SendApplicationFocus(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (input) input->ReleaseAll();
        pointerDown_ = false;
        game.world().SendApplicationFocus(false);
        break;
      default:
        break;
    }
  }

  Window& window_;
  desktop::WindowPause& pause_;
  bool followFocus_;
  bool pointerDown_ = false;
  bool overlayHadInput_ = false;
};

// Sleeps out the rest of each frame at the application's target rate (60 unless set).
class FramePacer {
 public:
  void Apply(bool paced) {
    const int target = engine::Application::targetFrameRate();
    // A set target rate turns vsync off so the limiter alone decides; else vSyncCount does.
    const int interval = !paced || target > 0 ? 0 : (engine::Application::vSyncCount() > 0 ? 1 : 0);
    if (interval != swapInterval_) {
      SDL_GL_SetSwapInterval(interval);
      swapInterval_ = interval;
    }
    if (!paced) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / (target > 0 ? target : kDefaultFrameRate)));
    const Clock::time_point now = Clock::now();
    if (next_ == Clock::time_point{} || now > next_ + period) next_ = now;  // start, or fell behind
    next_ += period;
    std::this_thread::sleep_until(next_);
  }

 private:
  int swapInterval_ = -1;
  Clock::time_point next_{};
};

// A scripted left click, as SDL events so it takes the player's path: ImGui first, then the game.
void PushClick(SDL_Window* window, int x, int y, bool down) {
  const Uint32 id = SDL_GetWindowID(window);
  if (down) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
  }
  SDL_Event button{};
  button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  button.button.windowID = id;
  button.button.button = SDL_BUTTON_LEFT;
  button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  button.button.clicks = 1;
  button.button.x = x;
  button.button.y = y;
  SDL_PushEvent(&button);
}

// The scripted click whose button goes down (its frame) or comes up (the next) at this frame.
const ScriptedClick* ClickAt(const std::vector<ScriptedClick>& clicks, int64_t frame) {
  for (const ScriptedClick& click : clicks) {
    if (frame == click.frame || frame - 1 == click.frame) return &click;
  }
  return nullptr;
}

void SyncScreen(SDL_Window* window, int& width, int& height) {
  SDL_GL_GetDrawableSize(window, &width, &height);
  width = std::max(1, width);
  height = std::max(1, height);
  // Only on a change: setting the size also resets the safe area the game may have set.
  if (engine::Screen::width() != width || engine::Screen::height() != height) {
    engine::Screen::SetSize(width, height);
    // A phone's short side is 360 dp whichever way it is held.
    engine::Screen::SetDpi(static_cast<float>(std::min(width, height)) * 160.0f /
                           kWindowShortSideDp);
  }
}

}  // namespace

int RunDesktop(const AppOptions& options, GameProcess& game) {
  // Initialisation
  //--------------------------------------------------------------------------------------
  const bool scripted = options.frames.has_value() || options.seconds.has_value();
  auto window = std::make_unique<Window>();
  std::string error;
  if (!window->Open(options, scripted, error)) {
    window.reset();
    engine::LogError("No desktop window (" + error +
                     "). Without a display, run the game with --headless (or a scenario with "
                     "--scenario FILE)");
    return 1;
  }
  desktop::UiPainter painter;  // adds the fonts before the back ends build the font texture
  if (!window->StartImGui(error)) {
    engine::LogError("Desktop window: " + error);
    return 1;
  }
  desktop::SceneRenderer renderer;
  desktop::AdOverlayView adView;
  desktop::NativeDialogView dialogView;
  engine::Log(std::string("Desktop window (") + SDL_GetCurrentVideoDriver() + ") on OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")");
  engine::AdOverlay::SetViewerAttached(true);
  // Links open in the player's browser; a scripted run only records them.
  if (!scripted) engine::UrlOpener::Install(std::make_unique<engine::ProgramUrlOpener>());
  desktop::SdlAudio audio;  // before the first step: a scene's music starts on its Awake
  if (audio.Open(error)) {
    engine::Log("Sound on SDL's audio (" + audio.Describe() + ")");
  } else {
    engine::LogWarning("No sound (" + error + "); the game plays silently");
  }

  const int64_t frameLimit = scripted ? HeadlessFrameCount(options) : -1;
  // Scripted frames run faster than real time; the wall clock (ad capping) then moves with them,
  // so the same script meets the same rest periods on every run.
  if (scripted) engine::WallClock::Set(engine::WallClock::Now());
  desktop::WindowPause pause(game, audio);
  InputPump pump(*window, pause, !scripted);
  FramePacer pacer;
  int exitCode = 0;
  int64_t frame = 0;
  int64_t drawn = 0;
  Clock::time_point last = Clock::now();

  // Main loop
  //--------------------------------------------------------------------------------------
  while (!game.quitRequested() && (!scripted || frame < frameLimit)) {
    const Clock::time_point now = Clock::now();
    const float realDelta =
        scripted ? GameProcess::kFrameDelta : std::chrono::duration<float>(now - last).count();
    last = now;

    // Input and screen.
    const ScriptedClick* scriptedClick = ClickAt(options.clicks, frame);
    if (scriptedClick) {
      PushClick(window->get(), scriptedClick->x, scriptedClick->y, frame == scriptedClick->frame);
    }
    if (options.hideWindow && frame == options.hideWindow->first) SDL_HideWindow(window->get());
    if (options.hideWindow && frame == options.hideWindow->second) SDL_ShowWindow(window->get());
    if (!pump.Poll(
            game, engine::AdOverlay::isFullScreenShowing() || desktop::NativeDialogView::anyOpen()))
      break;
    if (pause.paused()) {
      // In the background: no step and no drawing; a script's frames still count.
      if (scripted) {
        ++frame;
      } else {
        SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
      }
      last = Clock::now();
      continue;
    }
    if (frame == options.holdFromFrame) {
      if (engine::InputSystem* input = engine::InputSystem::Current()) {
        for (engine::KeyCode key : options.holdKeys) input->FeedKey(key, true);
      }
    }
    int width = 0;
    int height = 0;
    SyncScreen(window->get(), width, height);

    // Update.
    if (scripted) {
      game.Step();
    } else {
      game.world().Step(realDelta);
    }
    engine::AdOverlay::AdvanceFullScreen(realDelta);
    if (game.quitRequested()) break;

    // Draw: the scene, then the canvases under ImGui's own windows, then the ads over all.
    renderer.Draw(engine::BuildRenderFrame(game.world(), static_cast<float>(width) / height), width,
                  height);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (scriptedClick) {
      // The SDL back end reads the pointer from SDL's mouse state, which pushed events leave
      // alone; the scripted click tells ImGui where it is, so it can close an ad too.
      ImGui::GetIO().MousePos =
          ImVec2(static_cast<float>(scriptedClick->x), static_cast<float>(scriptedClick->y));
    }
    ImGui::NewFrame();
    const float pixelsPerPoint = window->PixelsPerPoint();
    painter.Paint(game.world(), *ImGui::GetBackgroundDrawList(), static_cast<float>(height),
                  pixelsPerPoint);
    const bool adClosed = adView.Draw(static_cast<float>(height), pixelsPerPoint,
                                      painter.FontFor(false, 18.0f * pixelsPerPoint));
    dialogView.Draw(pixelsPerPoint, painter.FontFor(false, 20.0f * pixelsPerPoint));
    ImGui::Render();
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ++frame;
    ++drawn;

    if (scripted && frame == frameLimit && !options.screenshotPath.empty()) {
      if (!desktop::SaveScreenshot(options.screenshotPath, width, height)) exitCode = 1;
    }
    SDL_GL_SwapWindow(window->get());
    // Between frames, so whatever the ad's callback does lands before the next step.
    if (adClosed) engine::AdOverlay::CloseFullScreen();
    dialogView.ApplyAnswer();
    pacer.Apply(!scripted);
  }

  // De-initialisation
  //--------------------------------------------------------------------------------------
  if (scripted && frame < frameLimit && !options.screenshotPath.empty()) {
    engine::LogError("The game ended after " + std::to_string(frame) + " of " +
                     std::to_string(frameLimit) + " frames; no screenshot");
    exitCode = 1;
  }
  engine::AdOverlay::SetViewerAttached(false);
  engine::Log("Desktop window closed after " + std::to_string(frame) + " frames, " +
              std::to_string(drawn) + " drawn");
  return exitCode;
}

}  // namespace woodyard
