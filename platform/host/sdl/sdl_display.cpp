// The SDL display: the screen shown full screen on the host display (or in a
// window with WIN16_WINDOWED=1), scaled by whole pixels, with the host's own
// cursor hidden and ours drawn into the presented copy.
//
// SDL itself is loaded when this back end opens (sdl_library.h). Only
// changed rectangles are converted and uploaded, through the window surface
// with SDL's framebuffer acceleration off: with it on, SDL routes the surface
// through software OpenGL, which costs most of a core under Xvfb. Beeps play
// through SDL's audio, the one back end with a speaker.
#include "display/display.h"
#include "display/display_loss.h"
#include "display/frame_image.h"
#include "display/x11_connection.h"

#include "sdl_library.h"

#include <SDL_syswm.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <span>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace win16 {

namespace {

int VirtualKeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9)
        return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return VK_F1 + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return VK_NUMPAD1 + (k - SDLK_KP_1);
    switch (k) {
    case SDLK_KP_0:
        return VK_NUMPAD0;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_PAUSE:
        return VK_PAUSE;
    case SDLK_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDLK_KP_PLUS:
        return VK_ADD;
    case SDLK_KP_MINUS:
        return VK_SUBTRACT;
    case SDLK_KP_DIVIDE:
        return VK_DIVIDE;
    case SDLK_KP_PERIOD:
        return VK_DECIMAL;
    case SDLK_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDLK_SCROLLLOCK:
        return VK_SCROLL;
    case SDLK_PRINTSCREEN:
        return VK_SNAPSHOT;
    case SDLK_LGUI:
        return 0x5B;
    case SDLK_RGUI:
        return 0x5C;
    case SDLK_APPLICATION:
        return 0x5D;
    // The keys beside the letters, by what they carry on a German keyboard.
    case SDLK_COMMA:
        return VK_OEM_COMMA;
    case SDLK_PERIOD:
        return VK_OEM_PERIOD;
    case SDLK_MINUS:
        return VK_OEM_MINUS;
    case SDLK_PLUS:
    case SDLK_EQUALS:
        return VK_OEM_PLUS;
    case SDLK_HASH:
    case SDLK_SLASH:
        return VK_OEM_2;
    case SDLK_CARET:
    case SDLK_BACKQUOTE:
        return VK_OEM_5;
    case SDLK_LESS:
    case SDLK_BACKSLASH:
        return VK_OEM_102;
    case 0xE4:
    case SDLK_QUOTE:
        return VK_OEM_7; // ä
    case 0xF6:
    case SDLK_SEMICOLON:
        return VK_OEM_3; // ö
    case 0xFC:
    case SDLK_LEFTBRACKET:
        return VK_OEM_1; // ü
    case 0xDF:
    case SDLK_RIGHTBRACKET:
        return VK_OEM_4; // ß
    case 0xB4:
        return VK_OEM_6; // ´
    default:
        return 0;
    }
}

// Only the drivers of the displays the environment names are tried: SDL
// would otherwise go on to drivers that show nothing, and a Wayland attempt
// without a runtime folder prints its complaint on stderr.
bool WaylandNamed() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland && *wayland && (*wayland == '/' || std::getenv("XDG_RUNTIME_DIR"));
}

bool X11Named() {
    const char* x11 = std::getenv("DISPLAY");
    return x11 && *x11;
}

std::string DriversFor() {
    std::string drivers = WaylandNamed() ? "wayland" : "";
    if (X11Named())
        drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}

// "X display :99", "Wayland display wayland-0 or X display :0"; empty: none.
std::string NamedDisplays() {
    std::string names =
        WaylandNamed() ? std::string("Wayland display ") + std::getenv("WAYLAND_DISPLAY") : "";
    if (X11Named())
        names +=
            (names.empty() ? "X display " : " or X display ") + std::string(std::getenv("DISPLAY"));
    return names;
}

class SdlDisplay final : public Display {
  public:
    ~SdlDisplay() override {
        if (!sdl)
            return;
        // With the X server gone, SDL's clean-up would only talk to a dead connection.
        if (DisplayIsLost())
            return;
        if (audio)
            sdl->CloseAudioDevice(audio);
        if (frame)
            sdl->FreeSurface(frame);
        if (window)
            sdl->DestroyWindow(window);
        sdl->QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const Settings& settings, std::string* error) {
        windowed = settings.windowed;
        sdl = LoadSdl(error);
        if (!sdl)
            return false;
        programName = settings.programName;
        sdl->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl->SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        sdl->SetHint(SDL_HINT_APP_NAME, settings.programName.c_str());
        // SDL_VIDEODRIVER, when the user set it, is followed as it stands.
        std::string named = NamedDisplays();
        if (!std::getenv("SDL_VIDEODRIVER")) {
            if (named.empty()) {
                *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
                return false;
            }
            sdl->SetHint(SDL_HINT_VIDEODRIVER, DriversFor().c_str());
        }
        X11CatchConnectionLoss();
        if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
            *error = named.empty() ? std::string(sdl->GetError()) : "cannot connect to " + named;
            return false;
        }
        // Where no real display answers, SDL falls back to a driver that shows
        // nothing; that is no display for a program that asked for one.
        const char* driver = sdl->GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
            *error = std::string("no display: SDL found only the ") + (driver ? driver : "no") +
                     " video driver";
            return false;
        }
        SDL_DisplayMode mode;
        if (sdl->GetDesktopDisplayMode(0, &mode) != 0) {
            *error = sdl->GetError();
            return false;
        }
        displayWidth = mode.w;
        displayHeight = mode.h;
        rate = mode.refresh_rate;
        return true;
    }

    bool PreferredScreenSize(int* width, int* height) override {
        if (windowed) {
            // A window leaves room around it on the display.
            bool roomy = displayWidth >= 1024 && displayHeight >= 768;
            *width = roomy ? 800 : std::min(640, displayWidth);
            *height = roomy ? 600 : std::min(480, displayHeight);
            return true;
        }
        int factor = 1;
        while (displayWidth / (factor + 1) >= 800 && displayHeight / (factor + 1) >= 600)
            ++factor;
        *width = displayWidth / factor;
        *height = displayHeight / factor;
        return true;
    }

    bool Attach(const Screen& screen) override {
        attachedScreen = &screen;
        Uint32 flags = SDL_WINDOW_SHOWN;
        int x = 0, y = 0, w = displayWidth, h = displayHeight;
        if (windowed) {
            flags |= SDL_WINDOW_RESIZABLE;
            x = y = int(SDL_WINDOWPOS_CENTERED);
            w = std::min(screen.width, displayWidth);
            h = std::min(screen.height, displayHeight);
        } else {
            // A borderless window of the display's size at (0, 0) covers the
            // display also where no window manager runs to make it full screen.
            flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        window = sdl->CreateWindow(programName.c_str(), x, y, w, h, flags);
        if (!window)
            return false;
        // On X, a server that dies takes SDL's connection with it; Xlib would
        // then end the process from inside SDL. Watched, the program ends in order.
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (sdl->GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
            X11WatchConnection(info.info.x11.display);
        sdl->ShowCursor(SDL_DISABLE);
        frame = sdl->CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32,
                                                SDL_PIXELFORMAT_RGB888);
        if (!frame)
            return false;
        Layout();
        return true;
    }

    void Present(const Screen& screen, const Region& area, const CursorState& cursor) override {
        shownCursor = cursor;
        if (DisplayIsLost())
            return;
        SDL_Surface* target = WindowSurface();
        if (!target || target->w != surfaceWidth || target->h != surfaceHeight) {
            Layout();
            target = WindowSurface();
            if (!target)
                return;
            Rect all{0, 0, screen.width, screen.height};
            PresentRects(screen, {&all, 1}, target);
            return;
        }
        PresentRects(screen, area.Rects(), target);
    }

    bool PollEvent(InputEvent* event) override {
        if (hasPending) {
            *event = pending;
            hasPending = false;
            return true;
        }
        if (DisplayIsLost()) {
            if (closed)
                return false;
            closed = true;
            *event = InputEvent{InputEvent::Kind::Close};
            return true;
        }
        SDL_Event e;
        while (NextEvent(&e)) {
            if (Translate(e, event))
                return true;
        }
        return false;
    }

    void Wait(int64_t microseconds) override {
        if (microseconds <= 0)
            return;
        if (DisplayIsLost()) {
            // Nothing will come from a dead connection: wait, don't spin.
            timespec pause{0, long(std::min<int64_t>(microseconds, 10000)) * 1000};
            nanosleep(&pause, nullptr);
            return;
        }
        int ms = int((microseconds + 999) / 1000);
        auto call = [&] { sdl->WaitEventTimeout(nullptr, ms); };
        X11Guarded(call);
    }

    int RefreshRate() override { return rate; }

    void Beep(int hertz, int milliseconds) override {
        if (DisplayIsLost() || !OpenAudio() || sdl->GetQueuedAudioSize(audio) > 0)
            return; // a beep still sounding is not stacked up
        const int samples = kAudioRate * milliseconds / 1000;
        std::vector<int16_t> tone(size_t(samples), 0);
        double step = 2.0 * M_PI * hertz / kAudioRate;
        for (int i = 0; i < samples; ++i) {
            // A short fade at both ends keeps the speaker from clicking.
            double fade = std::min(1.0, std::min(i, samples - i) / (kAudioRate * 0.005));
            tone[size_t(i)] = int16_t(std::sin(step * i) * 6000 * fade);
        }
        sdl->QueueAudio(audio, tone.data(), Uint32(tone.size() * sizeof(int16_t)));
    }

  private:
    static constexpr int kAudioRate = 22050;

    static bool Exists(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }

    // A sound server's socket or a sound card's playback device. Without one,
    // opening audio only fills stderr with the sound libraries' complaints.
    static bool HaveSoundOutput() {
        if (const char* server = std::getenv("PULSE_SERVER"); server && *server)
            return true;
        if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
            if (Exists(std::string(run) + "/pulse/native") ||
                Exists(std::string(run) + "/pipewire-0"))
                return true;
        DIR* dir = opendir("/dev/snd");
        if (!dir)
            return false;
        bool playback = false;
        while (dirent* e = readdir(dir))
            if (std::strncmp(e->d_name, "pcmC", 4) == 0 &&
                e->d_name[std::strlen(e->d_name) - 1] == 'p')
                playback = true;
        closedir(dir);
        return playback;
    }

    // The audio device, opened at the first beep; a machine without sound
    // stays quiet and opens no audio at all.
    bool OpenAudio() {
        if (audioTried)
            return audio != 0;
        audioTried = true;
        if (!HaveSoundOutput() || sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        SDL_AudioSpec want{}, have{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        audio = sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio)
            sdl->PauseAudioDevice(audio, 0);
        return audio != 0;
    }

    // SDL's calls that may talk to the X server, each guarded: SDL does not
    // expect the connection to die under it, so a loss noticed inside one
    // never goes back into SDL.
    SDL_Surface* WindowSurface() {
        SDL_Surface* surface = nullptr;
        auto call = [&] { surface = sdl->GetWindowSurface(window); };
        return X11Guarded(call) ? surface : nullptr;
    }
    bool NextEvent(SDL_Event* e) {
        int got = 0;
        auto call = [&] { got = sdl->PollEvent(e); };
        return X11Guarded(call) && got;
    }
    void UpdateRects(const SDL_Rect* rects, int count) {
        auto call = [&] { sdl->UpdateWindowSurfaceRects(window, rects, count); };
        X11Guarded(call);
    }

    void Layout() {
        SDL_Surface* target = WindowSurface();
        if (!target || !attachedScreen)
            return;
        surfaceWidth = target->w;
        surfaceHeight = target->h;
        int sw = attachedScreen->width, sh = attachedScreen->height;
        scale = std::max(1, std::min(target->w / sw, target->h / sh));
        fit = target->w < sw || target->h < sh;
        int w = sw * scale, h = sh * scale;
        if (fit) {
            // A window smaller than the screen shows it shrunk to fit.
            if (target->w * sh < target->h * sw) {
                w = target->w;
                h = sh * target->w / sw;
            } else {
                h = target->h;
                w = sw * target->h / sh;
            }
        }
        destination = SDL_Rect{(target->w - w) / 2, (target->h - h) / 2, w, h};
        sdl->FillRect(target, nullptr, 0);
        auto call = [&] { sdl->UpdateWindowSurface(window); };
        X11Guarded(call);
    }

    SDL_Rect Scaled(const Rect& r) const {
        if (!fit)
            return SDL_Rect{destination.x + r.left * scale, destination.y + r.top * scale,
                            r.Width() * scale, r.Height() * scale};
        int sw = attachedScreen->width, sh = attachedScreen->height;
        int l = destination.x + r.left * destination.w / sw;
        int t = destination.y + r.top * destination.h / sh;
        int rr = destination.x + (r.right * destination.w + sw - 1) / sw;
        int b = destination.y + (r.bottom * destination.h + sh - 1) / sh;
        return SDL_Rect{l, t, rr - l, b - t};
    }

    void PresentRects(const Screen& screen, std::span<const Rect> rects, SDL_Surface* target) {
        if (SDL_MUSTLOCK(frame))
            sdl->LockSurface(frame);
        int pitch = frame->pitch / 4;
        for (const Rect& r : rects)
            ComposeRgb(screen, r, shownCursor,
                       static_cast<uint32_t*>(frame->pixels) + size_t(r.top) * size_t(pitch) +
                           r.left,
                       pitch);
        if (SDL_MUSTLOCK(frame))
            sdl->UnlockSurface(frame);
        std::vector<SDL_Rect> out;
        out.reserve(rects.size());
        for (const Rect& r : rects) {
            SDL_Rect src{r.left, r.top, r.Width(), r.Height()};
            SDL_Rect dst = Scaled(r);
            if (!fit && scale == 1)
                sdl->BlitSurface(frame, &src, target, &dst);
            else
                sdl->BlitScaled(frame, &src, target, &dst);
            out.push_back(Scaled(r));
        }
        if (!out.empty())
            UpdateRects(out.data(), int(out.size()));
    }

    bool ToScreen(int wx, int wy, int* x, int* y) const {
        if (!attachedScreen || destination.w <= 0 || destination.h <= 0)
            return false;
        *x = (wx - destination.x) * attachedScreen->width / destination.w;
        *y = (wy - destination.y) * attachedScreen->height / destination.h;
        return true;
    }

    bool Translate(const SDL_Event& e, InputEvent* out) {
        using K = InputEvent::Kind;
        switch (e.type) {
        case SDL_QUIT:
            *out = InputEvent{K::Close};
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A key without a Windows name still is a key press (it ends a
            // screen saver); it comes as the code Windows leaves unassigned.
            int vk = VirtualKeyOf(e.key.keysym.sym);
            if (!vk)
                vk = 0xFF;
            *out = InputEvent{e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, vk};
            return true;
        }
        case SDL_MOUSEMOTION:
            // Entering the window or taking the focus is no movement of the pointer.
            if (e.motion.xrel == 0 && e.motion.yrel == 0)
                return false;
            *out = InputEvent{K::MouseMove};
            if (!ToScreen(e.motion.x, e.motion.y, &out->x, &out->y))
                return false;
            lastX = out->x;
            lastY = out->y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button < 0)
                return false;
            InputEvent press{e.type == SDL_MOUSEBUTTONDOWN ? K::ButtonDown : K::ButtonUp};
            press.button = button;
            // A click where the pointer has not been reported yet (it was
            // there when the window appeared) first moves it there.
            InputEvent move{K::MouseMove};
            if (ToScreen(e.button.x, e.button.y, &move.x, &move.y) &&
                (move.x != lastX || move.y != lastY)) {
                lastX = move.x;
                lastY = move.y;
                *out = move;
                pending = press;
                hasPending = true;
                return true;
            }
            *out = press;
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                Layout();
                Rect all{0, 0, attachedScreen->width, attachedScreen->height};
                if (SDL_Surface* target = WindowSurface())
                    PresentRects(*attachedScreen, {&all, 1}, target);
            }
            return false;
        default:
            return false;
        }
    }

    const SdlLibrary* sdl = nullptr;
    SDL_AudioDeviceID audio = 0;
    bool audioTried = false;
    SDL_Window* window = nullptr;
    SDL_Surface* frame = nullptr; // the screen as shown, in the window surface's format
    const Screen* attachedScreen = nullptr;
    CursorState shownCursor;
    bool windowed = false;
    std::string programName; // the window's title and class
    int displayWidth = 0, displayHeight = 0, rate = 0;
    int surfaceWidth = 0, surfaceHeight = 0;
    int scale = 1;
    bool fit = false;
    SDL_Rect destination{};
    int lastX = -1, lastY = -1; // the pointer as last reported
    InputEvent pending;         // a click that waits behind its pointer movement
    bool hasPending = false;
    bool closed = false; // the program was told that the display is gone
};

bool Available(std::string* why) {
    if (!DriversFor().empty())
        return true;
    *why = "DISPLAY is not set";
    return false;
}

std::unique_ptr<Display> Open(const Settings& settings, std::string* error) {
    return OpenBackEnd<SdlDisplay>(settings, error);
}

} // namespace

// A real screen, the first choice wherever a display server is reachable.
extern const DisplayBackEnd kDisplayBackEnd_sdl{"sdl", DisplayKind::Sdl, 2, Available, Open};

} // namespace win16
