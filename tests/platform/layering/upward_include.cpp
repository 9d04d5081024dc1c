// Sees what GDI sees; USER is above it, so this include must not be found.
#include "gdi/surface.h"
#include "user/window.h"
