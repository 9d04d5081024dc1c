// The arithmetic of a smiley's two motions, apart from the actor that
// applies it, so that each rule can be checked on its own numbers.
#pragma once

#include <windows.h>

#include <cstdint>

// The scene bounds narrowed by half a smiley: the centre stays inside.
struct MotionBounds {
    std::int16_t left, top, right, bottom;
};

// Frames of a smiley's sequence.
enum SmileyFrame : std::int16_t {
    FRAME_FALLING = 0,  // moving down
    FRAME_UP_LEFT = 1,  // moving up or level, to the left
    FRAME_UP_RIGHT = 2, // moving up or level, to the right; the orbit
};

// A coordinate made 16-bit: clamped to the 16-bit range first, so a long
// step lands at the edge it flies towards instead of wrapping around, then
// truncated toward zero.
std::int16_t MotionCoordinate(double value);

SmileyFrame FrameForVelocity(double vx, double vy);

// One bounce step from (x, y) with velocity (vx, vy) over dt sixths of a
// second: the new position, rebounds off the bounds (velocities reversed),
// and the number of rebounds.
struct BounceResult {
    std::int16_t x, y;
    int hits;
};
BounceResult BounceMove(std::int16_t x, std::int16_t y, double* vx, double* vy, double dt,
                        const MotionBounds& bounds);

// A place on the orbit ellipse at millisecond count `now` for the actor with
// property id `id`, on the screen extents (left, top, right, bottom), and
// the skip count that slows it down near the ends.
struct OrbitPlace {
    std::int16_t x, y, z;
    std::int16_t skip;
};
OrbitPlace OrbitPosition(DWORD now, std::int16_t period, std::int16_t id, std::int16_t left,
                         std::int16_t top, std::int16_t right, std::int16_t bottom);
