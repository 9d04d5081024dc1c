// What picture building and drawing borrow from a stage: its composition
// context (the destination of drawing, holding the back buffer while the
// stage paints), its sprite context (a scratch context holding its default
// monochrome bitmap between operations) and its palette. The stage hands
// these over as one small value, so the bitmap code does not depend on the
// stage class.
#pragma once

#include <windows.h>

class Palette;

struct StageDevices {
    HDC composeDC = nullptr;
    HDC spriteDC = nullptr;
    Palette* palette = nullptr;
};
