// The smiley pictures in their three sizes: nine static picture sources,
// shared by the two actors of each size, so every picture is scaled and
// masked once. They are built by a start-up routine and purged by the exit
// routine and whenever a scene goes, since their device pictures belong to
// the stage palette of the scene that built them.
#pragma once

#include "gfx/bitmap_source.h"

#include <windows.h>

#include <cstdint>

constexpr int SCALE_SET_COUNT = 3;    // sizes 0, 1, 2
constexpr int SCALE_SET_PICTURES = 3; // pictures 101, 102, 103
constexpr std::uint16_t SMILEY_FIRST_PICTURE = 101;

// The per-mille scale of each size.
extern const std::int16_t scaleSetScales[SCALE_SET_COUNT];
// 4 * atan (1), computed at start-up.
extern double Pi;

// Start-up routine: builds the nine sources, size by size, then Pi.
void ScaleSetsStartup(HINSTANCE instance);
// Exit routine: purges the nine sources, the last built first.
void ScaleSetsShutdown(HINSTANCE instance);
// Deletes every device picture and mask the sources hold; they are built
// again, through the stage palette of that time, at their next use.
void ScaleSetsPurge();
// Source `picture` (0 .. 2) of size `size` (0 .. 2); null outside, or
// before start-up.
BitmapSource* ScaleSetSource(int size, int picture);
