// The stage: container and painter of the animation objects of one window.
// It keeps its objects in depth order, turns every change of an object into
// an invalidated rectangle of its window, and when the window paints it
// composes the invalid rectangle off-screen from the objects that cover it
// and copies the result to the screen with one BitBlt. It owns the two
// memory contexts, the back buffer and the palette the pictures share.
#pragma once

#include "anim/anim_object.h"
#include "foundation/chain.h"
#include "gfx/palette.h"
#include "gfx/stage_devices.h"

#include <windows.h>

#include <cstdint>

constexpr std::uint32_t TAG_ANIMATION = ClassTag("ANIM");

class Animation : public Object {
  public:
    Animation(HWND window, std::int16_t originX, std::int16_t originY);
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    // Detaches the window, then deletes every object still on the stage.
    ~Animation() override;

    std::uint32_t IsA() const override;

    // Frees the memory contexts and the back buffer and, for a window other
    // than 0, makes new contexts compatible with it.
    void AttachWindow(HWND window);
    // Puts an object that is on no stage onto this one.
    AnimObject* Add(AnimObject* object);
    // Takes the object off; null (and nothing done) when it is not on here.
    AnimObject* Remove(AnimObject* object);
    // Deletes every object on the stage.
    void DeleteAll();
    // The lowest-depth object whose id lies in [low, upper]: upper is high
    // when high > 0, else low - high - 1 (-1: exactly low; 0: nothing).
    AnimObject* FindById(std::int16_t low, std::int16_t high);
    // Invalidates the object's bounds in the window (erase FALSE).
    void InvalidateObject(const AnimObject* object);
    // A back buffer at least w x h; it only ever grows. 0 on failure.
    HBITMAP EnsureBackBuffer(std::int16_t w, std::int16_t h);
    // The WM_PAINT handler.
    void Paint();

    HWND Window() const { return window; }
    std::int16_t OriginX() const { return originX; }
    std::int16_t OriginY() const { return originY; }
    void SetOrigin(std::int16_t x, std::int16_t y) {
        originX = x;
        originY = y;
    }
    HDC ComposeDC() const { return composeDC; }
    // While the stage paints: the object being drawn into `hdc` lies wholly
    // on the black a background has just filled in, untouched since.
    bool DrawsOverBlack(HDC hdc) const { return overBlack && hdc == composeDC; }
    HDC SpriteDC() const { return spriteDC; }
    Palette& StagePalette() { return palette; }
    StageDevices Devices() { return StageDevices{composeDC, spriteDC, &palette}; }
    const SortedChain& Objects() const { return objects; }
    HBITMAP BackBuffer() const { return backBuffer; }
    std::uint16_t BackBufferWidth() const { return backBufferWidth; }
    std::uint16_t BackBufferHeight() const { return backBufferHeight; }

  private:
    void DrawOutline(const AnimObject* object, const RECT& area);

    SortedChain objects;
    HWND window = nullptr;
    std::int16_t originX;
    std::int16_t originY;
    HDC composeDC = nullptr;
    HDC spriteDC = nullptr;
    HBITMAP backBuffer = nullptr;
    std::uint16_t backBufferWidth = 0;
    std::uint16_t backBufferHeight = 0;
    // The back buffer stays in composeDC from one paint to the next (a paint
    // comes with every step); `composeDefault` is the bitmap it displaced,
    // selected back before the buffer is deleted.
    bool bufferSelected = false;
    HGDIOBJ composeDefault = nullptr;
    bool overBlack = false;
    Palette palette;
};
