// A picture shared by several bitmap objects: loaded from the resources on
// first use, merged into the stage palette, scaled once to the size it is
// shown at, and given a transparency mask on first use. Everything
// device-dependent is built on the stage's memory contexts and rebuilt when
// the display driver has discarded it. A source whose build failed once is
// dead for the rest of the run.
#pragma once

#include "gfx/device_bitmap.h"
#include "gfx/stage_devices.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

// Transparency modes of bitmap objects.
enum TransparencyMode : std::int16_t {
    TM_MASK = 0,           // AND a mask, then OR the blackened picture
    TM_NEWTRANSPARENT = 1, // one copy in the driver's transparent mode
};

// Returned instead of a picture or mask that cannot be had.
extern DeviceBitmap EmptyBitmap;
// 1: masks in the display's colour format; 0: monochrome masks.
extern std::uint16_t ColorMasks;
// The transparency mode given to every new bitmap object.
extern std::int16_t NewTransparent;

// Start-up routine of the bitmap module: resets EmptyBitmap and reads
// NewTransparent (WIN.INI [Animation] NEWTRANSPARENT, used only when the
// display driver reports C1_TRANSPARENT).
void BitmapStartup(HINSTANCE instance);

class BitmapSource {
  public:
    BitmapSource(HINSTANCE instance, std::uint16_t resourceId, std::int16_t scaleX,
                 std::int16_t scaleY);
    BitmapSource(const BitmapSource&) = delete;
    BitmapSource& operator=(const BitmapSource&) = delete;
    // Frees nothing: the holder that lets go last runs Purge first, and
    // static sources are purged by their program's exit routine.
    ~BitmapSource() = default;

    // Never null: EmptyBitmap when the picture cannot be had.
    DeviceBitmap* GetPicture(const StageDevices& stage);
    // EmptyBitmap when the source is dead.
    DeviceBitmap* GetMask(const StageDevices& stage);
    // Select into hdc; return what was selected before, 0 when dead. A
    // discarded bitmap (selection fails) is rebuilt and selected again.
    HGDIOBJ SelectPicture(HDC hdc, const StageDevices& stage);
    HGDIOBJ SelectMask(HDC hdc, const StageDevices& stage);
    // Deletes picture and mask; the failure count stays.
    void Purge();

    bool IsDead() const { return failures != 0; }
    void AddReference() { ++refCount; }
    // Counts down; true when the last holder let go.
    bool Release() { return --refCount <= 0; }

    HINSTANCE instance;
    std::uint16_t resourceId;
    std::int16_t refCount = 1;
    std::int16_t failures = 0;
    std::int16_t scaleX;
    std::int16_t scaleY;
    DeviceBitmap* picture = nullptr;
    DeviceBitmap* mask = nullptr;

    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;

  private:
    using Builder = DeviceBitmap* (BitmapSource::*)(const StageDevices&);
    HGDIOBJ Select(HDC hdc, const StageDevices& stage, Builder build);
    DeviceBitmap* Fail();
};

// The picture scaled to scaleX/scaleY per mille (0 counts as 1000, negative
// mirrors), in the display's format. Null when no copy is needed or the
// handle is 0; EmptyBitmap when the new record cannot be allocated.
DeviceBitmap* MakeScaledBitmap(HBITMAP bitmap, const StageDevices& stage, std::int32_t scaleX,
                               std::int32_t scaleY);

// Builds the mask of the picture (transparent: the colour of its pixel
// (0, 0)) and blackens the picture's transparent pixels. Null when the mask
// bitmap or its record cannot be had.
DeviceBitmap* MakeMask(DeviceBitmap* picture, const StageDevices& stage);
