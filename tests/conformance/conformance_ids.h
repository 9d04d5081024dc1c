// Ids of the cross-check's dialog, shared by its resource script and the test.
#pragma once

#define ID_LEFT 101
#define ID_CENTRE 102
#define ID_FRAME 103
