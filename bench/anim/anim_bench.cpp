// One animation step: an 85 x 85 transparent sprite moves a few pixels over
// the black background of a 640 x 480 stage and the stage repaints the
// union of its old and new area, as an actor's Present does. BM_SdlStep does
// the same composition the way an SDL program would: fill the old rectangle,
// blit the RLE colour-keyed 8-bit sprite into an 8-bit back buffer, copy
// the union rectangle to the screen surface. BM_StepFloor moves the bytes of
// a masked step with the plain loops of the physical limit: the old area
// filled with black in the back buffer, the mask ANDed and the picture ORed
// in, the union copied to the screen; a step's figure is read as a ratio
// to it. Over fresh black the stage copies a picture in instead of ANDing
// its mask and ORing it; BM_StepFloor/copy moves the bytes of that step.
#include "anim/anim_actor.h"
#include "anim/anim_background.h"
#include "anim/anim_bitmap.h"
#include "anim/animation.h"
#include "anim/host_window.h"
#include "anim/property_table.h"
#include "bench_host.h"
#include "floor_loops.h"
#include "gfx/bitmap_source.h"
#include "gfx/shared_rects.h"
#include "host/host.h"
#include "indexed_surface.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int STAGE_WIDTH = 640;
constexpr int STAGE_HEIGHT = 480;
constexpr int SPRITE = 85;
constexpr int STEP_X = 3;
constexpr int STEP_Y = 2;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// Bounces a position inside the stage by a few pixels per step.
struct Bouncer {
    int x = 100, y = 100, dx = STEP_X, dy = STEP_Y;
    void Step() {
        if (x + dx < 0 || x + dx > STAGE_WIDTH - SPRITE)
            dx = -dx;
        if (y + dy < 0 || y + dy > STAGE_HEIGHT - SPRITE)
            dy = -dy;
        x += dx;
        y += dy;
    }
};

void BM_StageStep(benchmark::State& state, std::int16_t mode, std::uint16_t colorMasks) {
    HINSTANCE instance = win16::HostInstance();
    NewTransparent = mode;
    ColorMasks = colorMasks;
    HWND parent = CreateWindow("AnimBenchParent", "bench", WS_POPUP | WS_VISIBLE, 0, 0, STAGE_WIDTH,
                               STAGE_HEIGHT, nullptr, nullptr, instance, nullptr);
    HWND host = CreateWindow(ANIM_CLASS_NAME, "Tarvelin", WS_CHILD, 0, 0, STAGE_WIDTH, STAGE_HEIGHT,
                             parent, nullptr, instance, nullptr);
    auto* stage = reinterpret_cast<Animation*>(SendMessage(host, WM_ANIM_GETSTAGE, 0, 0));
    ShowWindow(host, SW_SHOWNA);
    auto* black = new (std::nothrow) AnimBackground(1, -9999, BLACKNESS);
    black->SetVisible(1);
    stage->Add(black);
    auto* actor = new (std::nothrow) AnimActor(stage);
    AnimObject* sprite = actor->Adopt(new (std::nothrow) AnimBitmap(102));
    sprite->PrepareFrames(0, -1);
    Bouncer position;
    sprite->MoveTo(static_cast<std::int16_t>(position.x), static_cast<std::int16_t>(position.y), 0);
    actor->SetAllVisible(1);
    UpdateWindow(host);
    for (auto _ : state) {
        position.Step();
        sprite->MoveTo(static_cast<std::int16_t>(position.x), static_cast<std::int16_t>(position.y),
                       0);
        actor->Present();
    }
    delete actor;
    DestroyWindow(parent);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void BM_SdlStep(benchmark::State& state) {
    SDL_Palette* palette = SDL_AllocPalette(256);
    for (int i = 0; i < 256; ++i) {
        SDL_Color colour = {Uint8(i), Uint8(255 - i), Uint8(i * 7), 255};
        SDL_SetPaletteColors(palette, &colour, i, 1);
    }
    SDL_Surface* screen = bench::MakeIndexedSurface(STAGE_WIDTH, STAGE_HEIGHT, palette);
    SDL_Surface* back = bench::MakeIndexedSurface(STAGE_WIDTH, STAGE_HEIGHT, palette);
    SDL_Surface* sprite = bench::MakeIndexedSurface(SPRITE, SPRITE, palette);
    // The same shape as the engine's test sprite: a key-coloured border and
    // hole around two coloured halves.
    constexpr Uint8 KEY = 5;
    SDL_LockSurface(sprite);
    for (int y = 0; y < SPRITE; ++y) {
        auto* row = static_cast<Uint8*>(sprite->pixels) + y * sprite->pitch;
        for (int x = 0; x < SPRITE; ++x) {
            const bool border = x < 5 || y < 5 || x >= 80 || y >= 80;
            const bool hole = x >= 38 && x < 47 && y >= 38 && y < 47;
            row[x] = border || hole ? KEY : x == 10 ? 10 : x < 42 ? 9 : 12;
        }
    }
    SDL_UnlockSurface(sprite);
    SDL_SetColorKey(sprite, SDL_TRUE | SDL_RLEACCEL, KEY);
    SDL_SetSurfaceRLE(sprite, 1);
    SDL_FillRect(back, nullptr, 0);

    Bouncer position;
    SDL_Rect old = {position.x, position.y, SPRITE, SPRITE};
    for (auto _ : state) {
        position.Step();
        SDL_Rect now = {position.x, position.y, SPRITE, SPRITE};
        SDL_FillRect(back, &old, 0);
        SDL_Rect target = now;
        SDL_BlitSurface(sprite, nullptr, back, &target);
        SDL_Rect dirty;
        SDL_UnionRect(&old, &now, &dirty);
        SDL_Rect to = dirty;
        SDL_BlitSurface(back, &dirty, screen, &to);
        benchmark::DoNotOptimize(screen->pixels);
        old = now;
    }
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(back);
    SDL_FreeSurface(screen);
    SDL_FreePalette(palette);
}

void BM_StepFloor(benchmark::State& state, bool masked) {
    constexpr int UNION_W = SPRITE + STEP_X, UNION_H = SPRITE + STEP_Y;
    std::vector<uint8_t> screen(STAGE_WIDTH * STAGE_HEIGHT), back(STAGE_WIDTH * STAGE_HEIGHT);
    std::vector<uint8_t> mask(SPRITE * SPRITE, 0xFF), picture(SPRITE * SPRITE, 9);
    Bouncer position;
    for (auto _ : state) {
        position.Step();
        bench::FloorFill(back.data(), STAGE_WIDTH, 0, UNION_W, UNION_H);
        uint8_t* at = back.data() + STEP_Y * STAGE_WIDTH + STEP_X;
        if (masked) {
            bench::FloorAnd(at, STAGE_WIDTH, mask.data(), SPRITE, SPRITE, SPRITE);
            bench::FloorOr(at, STAGE_WIDTH, picture.data(), SPRITE, SPRITE, SPRITE);
        } else {
            bench::FloorCopy(at, STAGE_WIDTH, picture.data(), SPRITE, SPRITE, SPRITE);
        }
        // The union of the old and the new place lies inside the stage.
        int x = std::min(position.x, STAGE_WIDTH - UNION_W);
        int y = std::min(position.y, STAGE_HEIGHT - UNION_H);
        bench::FloorCopy(screen.data() + y * STAGE_WIDTH + x, STAGE_WIDTH, back.data(), STAGE_WIDTH,
                         UNION_W, UNION_H);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(BM_StageStep, mask, TM_MASK, 1);
BENCHMARK_CAPTURE(BM_StageStep, mask_mono, TM_MASK, 0);
BENCHMARK_CAPTURE(BM_StageStep, newtransparent, TM_NEWTRANSPARENT, 0);
BENCHMARK(BM_SdlStep);
BENCHMARK_CAPTURE(BM_StepFloor, mask, true);
BENCHMARK_CAPTURE(BM_StepFloor, copy, false);

} // namespace

int main(int argc, char** argv) {
    setenv("WIN16_DISPLAY", "headless", 1);
    setenv("WIN16_SCREEN", "640x480x8", 0);
    setenv("WIN16_TRANSPARENT", "1", 0); // so that the driver mode can be measured
    bench::BenchHost host;
    if (!host.Start("anim-bench"))
        return 2;
    HINSTANCE instance = win16::HostInstance();
    SharedRectsStartup(instance);
    AnimRegisterClass(instance);
    BitmapStartup(instance);
    PropertyTable::Load(instance);
    WNDCLASS parentClass = {};
    parentClass.lpfnWndProc = ParentProc;
    parentClass.hInstance = instance;
    parentClass.lpszClassName = "AnimBenchParent";
    RegisterClass(&parentClass);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    PropertyTable::Unload();
    AnimUnregisterClass(instance);
    host.Stop();
    return 0;
}
