#include "engine/platform/desktop_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/options.h"
#include "engine/app/time.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

bool MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::ESCAPE; return true;
    case SDLK_SPACE: key = Key::SPACE; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::RETURN; return true;
    case SDLK_BACKSPACE: key = Key::BACKSPACE; return true;
    case SDLK_F1: key = Key::F1; return true;
    case SDLK_F2: key = Key::F2; return true;
    case SDLK_F3: key = Key::F3; return true;
    case SDLK_F4: key = Key::F4; return true;
    case SDLK_F5: key = Key::F5; return true;
    case SDLK_w: key = Key::W; return true;
    case SDLK_a: key = Key::A; return true;
    case SDLK_s: key = Key::S; return true;
    case SDLK_d: key = Key::D; return true;
    case SDLK_c: key = Key::C; return true;
    case SDLK_e: key = Key::E; return true;
    case SDLK_f: key = Key::F; return true;
    case SDLK_q: key = Key::Q; return true;
    case SDLK_r: key = Key::R; return true;
    case SDLK_UP: key = Key::UP; return true;
    case SDLK_DOWN: key = Key::DOWN; return true;
    case SDLK_LEFT: key = Key::LEFT; return true;
    case SDLK_RIGHT: key = Key::RIGHT; return true;
    default: return false;
  }
}

// Input's pointer id of a mouse button: 0 left, -1 right, -2 middle.
int ButtonId(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return -1;
    case SDL_BUTTON_MIDDLE: return -2;
    default: return 1000;  // ignored
  }
}

}  // namespace

struct DesktopBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;
  bool sdlStarted = false;
  bool focused = true;
  bool screenshot = false;
  std::string screenshotFile;
  int atFrame = 1;
  int drawableWidth = 0, drawableHeight = 0;
  float dpi = 96.0f;
  Uint64 lastFrame = 0;
  Uint64 lastPresent = 0;
  std::vector<uint8_t> capture;
  // Touch fingers by slot: the pointer id is the slot index + 1.
  std::array<SDL_FingerID, 10> fingers{};
  std::array<bool, 10> fingerUsed{};
  bool mouseDown[3] = {false, false, false};

  void UpdateScreen() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w == drawableWidth && h == drawableHeight) return;
    drawableWidth = std::max(1, w);
    drawableHeight = std::max(1, h);
    Input::SetScreen(drawableWidth, drawableHeight, dpi);
  }

  // Window coordinates (top-left origin, points) to screen pixels (bottom-left origin).
  Vector2 ToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = static_cast<float>(drawableWidth) / std::max(1, ww);
    const float sy = static_cast<float>(drawableHeight) / std::max(1, wh);
    return {x * sx, drawableHeight - y * sy};
  }

  void FocusLost() {
    if (!focused) return;
    focused = false;
    Application::Get().NotifyFocusLost();
  }
  void FocusGained() {
    if (focused) return;
    focused = true;
    Application::Get().NotifyFocusGained();
  }

  int FingerPointer(SDL_FingerID id, bool claim) {
    for (size_t i = 0; i < fingers.size(); ++i)
      if (fingerUsed[i] && fingers[i] == id) return static_cast<int>(i) + 1;
    if (!claim) return -1;
    for (size_t i = 0; i < fingers.size(); ++i)
      if (!fingerUsed[i]) {
        fingerUsed[i] = true;
        fingers[i] = id;
        return static_cast<int>(i) + 1;
      }
    return -1;
  }

  void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Get().RequestClose();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateScreen();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            FocusLost();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            FocusGained();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            Application::Get().RequestClose();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int id = ButtonId(e.button.button);
        if (id > 0) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        mouseDown[-id] = down;
        // A locked cursor stays where it was locked.
        const Vector2 at = Input::cursorLocked() ? Input::mousePosition() : ToPixels(e.button.x, e.button.y);
        Input::FeedPointer(id, at, down);
        break;
      }
      case SDL_MOUSEWHEEL: {
        float notches = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        Input::FeedScroll(notches);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (Input::cursorLocked()) {
          // Relative mode: only the movement counts, in drawable pixels with y up.
          int ww = 1, wh = 1;
          SDL_GetWindowSize(window, &ww, &wh);
          Input::FeedMouseMotion({e.motion.xrel * static_cast<float>(drawableWidth) / std::max(1, ww),
                                  -e.motion.yrel * static_cast<float>(drawableHeight) / std::max(1, wh)});
          break;
        }
        const Vector2 p = ToPixels(e.motion.x, e.motion.y);
        bool any = false;
        for (int b = 0; b < 3; ++b)
          if (mouseDown[b]) {
            Input::FeedPointer(-b, p, true);
            any = true;
          }
        if (!any) Input::FeedPointer(0, p, false);  // moves the mouse position only
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const bool down = e.type != SDL_FINGERUP;
        const int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        const Vector2 p(e.tfinger.x * drawableWidth, (1.0f - e.tfinger.y) * drawableHeight);
        Input::FeedPointer(id, p, down);
        if (!down) fingerUsed[id - 1] = false;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key key;
        if (e.key.repeat == 0 && MapKey(e.key.keysym.sym, key)) Input::FeedKey(key, e.type == SDL_KEYDOWN);
        break;
      }
      default:
        break;
    }
  }
};

namespace {
// One line: that there is no display, why, and how to play or test without one.
std::string NoDisplay(const std::string& why) {
  return std::string(kNoDisplay) + " to open the game window on (" + why +
         "). Play on a virtual display with `xvfb-run -a bash scripts/play`, run without a window with --headless, "
         "or run the tests with `bash scripts/test`.";
}
}  // namespace

DesktopBackend::DesktopBackend() : impl_(std::make_unique<Impl>()) {}
DesktopBackend::~DesktopBackend() { Shutdown(); }

std::string DesktopBackend::Init(const Options& options) {
  Impl& s = *impl_;
  s.screenshot = !options.screenshot.empty();
  s.screenshotFile = options.screenshot;
  s.atFrame = options.atFrame;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Unless asked for by name, SDL's off-screen and dummy drivers mean there is no display: nothing would show.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool chosen = asked && *asked;
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!chosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return NoDisplay("DISPLAY and WAYLAND_DISPLAY are not set");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError());
  s.sdlStarted = true;
  if (const char* driver = SDL_GetCurrentVideoDriver();
      !chosen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    Shutdown();
    return NoDisplay(std::string("only SDL's ") + driver + " video driver is available");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.screenshot) flags |= SDL_WINDOW_HIDDEN;
  else if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // 4x multisampling where the driver offers it; without, the same window and context once more.
  for (int samples : {4, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    s.window = SDL_CreateWindow("slopemerge", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                options.windowHeight, flags);
    if (s.window) s.context = SDL_GL_CreateContext(s.window);
    if (s.context || samples == 0) break;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
  }
  if (!s.window) {
    std::string error = std::string("cannot open a window: ") + SDL_GetError();
    Shutdown();
    return error;
  }
  if (!s.context) {
    std::string error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    Shutdown();
    return error;
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  if (!s.screenshot && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  if (s.screenshot) SDL_GL_SetSwapInterval(0);
  s.renderer = std::make_unique<GlRenderer>();
  if (std::string error = s.renderer->Init(); !error.empty()) {
    Shutdown();
    return error;
  }
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(s.window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) s.dpi = ddpi;
  s.UpdateScreen();
  Input::SetScreen(s.drawableWidth, s.drawableHeight, s.dpi);
  // The cursor lock is SDL's relative mouse mode (hidden, held in the window, motion only); a screenshot run
  // leaves the pointer alone.
  if (!s.screenshot) {
    Input::SetCursorLockHandler([](bool locked) {
      static bool reported = false;
      if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && !reported) {
        reported = true;
        Log::Warning(std::string("the cursor cannot be locked here: ") + SDL_GetError());
      }
    });
    if (Input::cursorLocked()) SDL_SetRelativeMouseMode(SDL_TRUE);
  }
  s.lastFrame = s.lastPresent = SDL_GetPerformanceCounter();
  return "";
}

void DesktopBackend::PollEvents() {
  Impl& s = *impl_;
  if (!s.window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) s.HandleEvent(e);
  s.UpdateScreen();
  // Scripted input works here too (a screenshot of a pressed button, say).
  ScriptedInput::Apply(Time::frameCount());
}

float DesktopBackend::NextFrameSeconds() {
  Impl& s = *impl_;
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - s.lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
  s.lastFrame = now;
  // A screenshot replays like a headless run: fixed steps, the same picture every time.
  if (s.screenshot || Time::frameCount() == 0) return 1.0f / 60.0f;
  return static_cast<float>(std::clamp(seconds, 0.0, 0.25));
}

void DesktopBackend::Present() {
  Impl& s = *impl_;
  if (!s.window || !s.renderer) return;
  const bool capture = s.screenshot && Time::frameCount() == s.atFrame;
  s.renderer->RenderFrame(s.drawableWidth, s.drawableHeight, capture ? &s.capture : nullptr);
  SDL_GL_SwapWindow(s.window);
  if (capture) {
    if (std::string error = WritePng(s.screenshotFile, s.drawableWidth, s.drawableHeight, s.capture.data());
        !error.empty()) {
      Log::Error("screenshot: " + error);
      Application::Get().SetExitCode(1);
    } else
      Log::Info("screenshot written to " + s.screenshotFile);
    s.screenshot = false;
    Application::Get().RequestClose();
    return;
  }
  // The frame rate cap (vsync may already hold the frame back further).
  const int fps = Time::targetFrameRate();
  if (!s.screenshot && fps > 0) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / fps;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - s.lastPresent) / freq;
    if (elapsed + 0.001 < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
  }
  s.lastPresent = SDL_GetPerformanceCounter();
}

void DesktopBackend::Shutdown() {
  Impl& s = *impl_;
  Input::SetCursorLockHandler(nullptr);
  if (s.window && SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (s.renderer) {
    if (s.window && s.context) SDL_GL_MakeCurrent(s.window, s.context);
    s.renderer.reset();
  }
  if (s.context) SDL_GL_DeleteContext(s.context);
  s.context = nullptr;
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  if (s.sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  s.sdlStarted = false;
}

namespace {
const bool registered = (Backends::RegisterDesktop([] { return std::make_unique<DesktopBackend>(); }), true);
}

}  // namespace engine
