// Font objects: what CreateFont asked for, and the face the layer chose for
// it (font_face.h), picked on first use.
#pragma once

#include "gdi_objects.h"

#include <windows.h>

namespace win16 {

struct FontFace;

struct Font : GdiObject {
    LOGFONT logfont{};
    // Chosen on first use (FaceOfFont); owned by the face cache, which keeps
    // it while any font uses it.
    const FontFace* face = nullptr;
    ~Font();
};

Font* FontOf(HFONT handle);
HFONT RegisterFont(Font* font); // 0 (font freed) when out of handles

} // namespace win16
