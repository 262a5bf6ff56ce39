#include "platform/sdl/window.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/trace.h"

namespace {
int requestedScale = 0;
bool startFullscreen = false;
SDL_Window* window = nullptr;

// Where the framebuffer lies on the current window surface.
struct Layout {
  SDL_Surface* surface = nullptr;
  int width = 0, height = 0;
  int scale = 1, originX = 0, originY = 0;
  // A window surface of another pixel format is drawn through this one.
  SDL_Surface* staging = nullptr;
};
Layout layout;

int fittingScale(int w, int h) { return std::max(1, std::min(w / screenWidth, h / screenHeight)); }

int desktopScale() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) return 1;
  return fittingScale(r.w, r.h);
}

// Without a desktop SDL falls back to drivers that show nothing; they count
// only when SDL_VIDEODRIVER asks for them.
bool invisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  return invisible && !(asked && *asked);
}

// Without a session bus libdbus would have SDL's input-method support start
// one by running dbus-launch; the editor runs no programs and then needs no
// bus. A desktop session names its bus, or has it at $XDG_RUNTIME_DIR/bus.
void keepDbusFromLaunching() {
  if (SDL_getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  if (runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) return;
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// Without a Wayland display SDL would still try one and libwayland would
// complain on stderr; X11 (or nothing) is what is left then.
void keepWaylandQuiet() {
  if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

void dropStaging() {
  if (layout.staging) SDL_FreeSurface(layout.staging);
  layout.staging = nullptr;
}

// The surface we draw into: the window's own when it takes 0x00RRGGBB pixels.
SDL_Surface* target() { return layout.staging ? layout.staging : layout.surface; }

void arrange(SDL_Surface* surface) {
  dropStaging();
  layout.surface = surface;
  layout.width = surface->w;
  layout.height = surface->h;
  layout.scale = fittingScale(surface->w, surface->h);
  layout.originX = (surface->w - screenWidth * layout.scale) / 2;
  layout.originY = (surface->h - screenHeight * layout.scale) / 2;
  if (surface->format->format != SDL_PIXELFORMAT_XRGB8888)
    layout.staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
}

// The window surface, laid out anew when it changed; nullptr when there is none.
// Sets rearranged when the whole window must be drawn.
SDL_Surface* currentSurface(bool& rearranged) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  rearranged = false;
  if (!surface) return nullptr;
  if (surface != layout.surface || surface->w != layout.width || surface->h != layout.height) {
    arrange(surface);
    rearranged = true;
  }
  return layout.staging || surface->format->format == SDL_PIXELFORMAT_XRGB8888 ? surface : nullptr;
}

// Scales one framebuffer rectangle onto the target; false when none of it
// is visible. out is the rectangle touched on the window.
bool drawScaled(const uint8_t* frame, const uint8_t* inks, DirtyRect r, SDL_Rect& out) {
  const int s = layout.scale, ox = layout.originX, oy = layout.originY;
  // A window smaller than the screen shows its middle.
  int firstX = ox >= 0 ? 0 : (-ox + s - 1) / s;
  int firstY = oy >= 0 ? 0 : (-oy + s - 1) / s;
  int lastX = std::min(screenWidth - 1, (layout.width - 1 - ox) / s);
  int lastY = std::min(screenHeight - 1, (layout.height - 1 - oy) / s);
  r = {std::max(r.x1, firstX), std::max(r.y1, firstY), std::min(r.x2, lastX), std::min(r.y2, lastY)};
  if (r.x1 > r.x2 || r.y1 > r.y2) return false;
  SDL_Surface* t = target();
  const int pitch = t->pitch / 4;
  auto* visible = static_cast<uint32_t*>(t->pixels) + static_cast<ptrdiff_t>(oy + firstY * s) * pitch + (ox + firstX * s);
  const DirtyRect shifted{r.x1 - firstX, r.y1 - firstY, r.x2 - firstX, r.y2 - firstY};
  const ptrdiff_t first = static_cast<ptrdiff_t>(firstY) * screenWidth + firstX;
  convertToRgb(frame + first, inks + first, shifted, visible, pitch, s);
  out = {ox + r.x1 * s, oy + r.y1 * s, (r.x2 - r.x1 + 1) * s, (r.y2 - r.y1 + 1) * s};
  return true;
}

void drawRects(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> rects, std::vector<SDL_Rect>& out) {
  SDL_Surface* t = target();
  if (SDL_MUSTLOCK(t) && SDL_LockSurface(t) != 0) return;
  for (const DirtyRect& r : rects) {
    SDL_Rect o;
    if (drawScaled(frame, inks, r, o)) out.push_back(o);
  }
  if (SDL_MUSTLOCK(t)) SDL_UnlockSurface(t);
  if (!layout.staging) return;
  for (SDL_Rect& o : out) {
    SDL_Rect d = o;
    SDL_BlitSurface(layout.staging, &o, layout.surface, &d);
  }
}
}  // namespace

void setWindowOptions(int scale, bool fullscreen) {
  requestedScale = scale;
  startFullscreen = fullscreen;
}

bool openWindow() {
  if (window) return true;
  traceOpen();
  int64_t begun = traceBegin();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // An editor left alone lets the screen lock, as a user expects.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  keepDbusFromLaunching();
  keepWaylandQuiet();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "spritewerk: no display: %s\n", SDL_GetError());
    return false;
  }
  if (invisibleDriver()) {
    std::fprintf(stderr, "spritewerk: no display: no desktop to open a window on\n");
    SDL_Quit();
    return false;
  }
  int scale = requestedScale > 0 ? requestedScale : desktopScale();
  Uint32 flags = SDL_WINDOW_RESIZABLE | (startFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window = SDL_CreateWindow("Spritewerk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth * scale,
                            screenHeight * scale, flags);
  bool rearranged;
  if (!window || !currentSurface(rearranged)) {
    std::fprintf(stderr, "spritewerk: no window: %s\n", SDL_GetError());
    closeWindow();
    return false;
  }
  traceEvent("mapped", begun, 0);
  SDL_StartTextInput();
  repaintWindow();
  return true;
}

void closeWindow() {
  dropStaging();
  layout = Layout();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  SDL_Quit();
}

SDL_Window* sdlWindow() { return window; }

void setWindowTitle(const std::string& title) {
  if (window) SDL_SetWindowTitle(window, title.c_str());
}

void presentRects(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> rects) {
  int64_t begun = traceBegin();
  bool rearranged;
  if (!window || !currentSurface(rearranged)) return;
  if (rearranged) {
    repaintWindow();
    return;
  }
  std::vector<SDL_Rect> out;
  drawRects(frame, inks, rects, out);
  if (!out.empty()) SDL_UpdateWindowSurfaceRects(window, out.data(), static_cast<int>(out.size()));
  int64_t pixels = 0;
  for (const DirtyRect& r : rects) pixels += int64_t{r.x2 - r.x1 + 1} * (r.y2 - r.y1 + 1);
  traceEvent("present", begun, pixels);
}

void repaintWindow() {
  int64_t begun = traceBegin();
  bool rearranged;
  SDL_Surface* surface = window ? currentSurface(rearranged) : nullptr;
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  std::vector<SDL_Rect> out;
  const DirtyRect whole{0, 0, screenWidth - 1, screenHeight - 1};
  drawRects(framebuffer(), inkPlane(), std::span(&whole, 1), out);
  SDL_UpdateWindowSurface(window);
  traceEvent("repaint", begun, int64_t{screenWidth} * screenHeight);
}

void toggleFullscreen() {
  bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaintWindow();
}
