// What the parts of GDI share among themselves and nobody else needs: stock
// objects, palette ids, the list of discardable bitmaps; and the one-time
// "not implemented" notes, which all of the layer shares.
#pragma once

#include "kernel/not_built.h"

#include <windows.h>

#include <cstdint>

namespace win16 {

bool CreateStockObjects();
void DestroyStockObjects();
void DestroyObject(uintptr_t handle); // any GDI object but a context
void FreeLeftovers();                 // every context and object still alive but the stock ones
HGDIOBJ StockObject(int index);

uint32_t NextPaletteId();
void ReleasePaletteEntries(uint32_t paletteId); // the palette is being deleted
void ResetPaletteManager();                     // the screen was (re)created
void ForgetDiscardable(HBITMAP bitmap);

} // namespace win16

namespace win16 {
struct DeviceContext;
enum class DcKind : uint8_t;
HDC NewDc(DcKind kind); // a context with the default state; 0 when out of memory or handles
void FreeDc(DeviceContext* dc);
} // namespace win16
