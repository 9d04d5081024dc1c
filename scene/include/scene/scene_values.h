// The values the scene shares with its actors: the screen in stage
// coordinates (origin at the screen centre) and the phase. The scene's task
// writes them and the actors' tasks read them; tasks switch only at yields,
// so every actor step sees one consistent phase.
#pragma once

#include <windows.h>

#include <cstdint>

extern std::int16_t sceneLeft;
extern std::int16_t sceneTop;
extern std::int16_t sceneRight;
extern std::int16_t sceneBottom;
// 0 in the bounce phase; in the orbit phase the milliseconds of one turn.
extern std::int16_t orbitPeriod;

// Start-up routine: zeroes the four extents.
void SceneValuesStartup(HINSTANCE instance);
// Sets the extents for a screen of w x h pixels centred on stage (0, 0).
void SceneSetExtents(std::int16_t w, std::int16_t h);
