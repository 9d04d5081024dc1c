// The pacing of empty polls (idle.cpp).
#pragma once

// On for a saver, which animates in its idle time: an empty poll right after
// another one waits until a display frame has passed since that one.
void IdlePacing(bool on);
