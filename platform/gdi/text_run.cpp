// Drawing glyphs: the cell is filled with the background colour when the
// mode is opaque, then the ink of every glyph is set to the text colour,
// clipped like every other drawing.
#include "text_run.h"

#include "color_map.h"
#include "font.h"
#include "font_face.h"
#include "gdi_internal.h"

#include <algorithm>

namespace win16 {

FontFace* FaceOf(const DeviceContext& dc) {
    Font* f = FontOf(dc.state.font);
    if (!f)
        f = FontOf(static_cast<HFONT>(StockObject(SYSTEM_FONT)));
    if (!f)
        return nullptr;
    if (!f->face) {
        f->face = FaceFor(f->logfont);
        TakeFace(f->face);
    }
    return const_cast<FontFace*>(f->face);
}

int RunWidth(FontFace& face, const char* text, int n, const int* dx) {
    int w = 0;
    for (int i = 0; i < n; ++i)
        w += dx ? dx[i] : face.Advance(uint8_t(text[i]));
    return w;
}

void FillBackground(DeviceContext& dc, const Rect& area) {
    PixelView t = TargetOf(dc);
    if (!t.data)
        return;
    uint8_t paper = PixelFor(dc, dc.state.bkColor, t.format);
    ForEachClipRect(dc, area, [&](const Rect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                WritePixel(t, x, y, paper);
    });
}

int DrawRun(DeviceContext& dc, FontFace& face, const TextRun& run) {
    PixelView t = TargetOf(dc);
    int width = RunWidth(face, run.text, run.count, run.dx);
    if (!t.data)
        return width;
    Rect cell{run.x, run.y, run.x + width, run.y + face.Height()};
    Rect area = run.clip ? Intersect(cell, *run.clip) : cell;
    uint8_t ink = PixelFor(dc, dc.state.textColor, t.format);
    int baseline = run.y + face.ascent;
    if (run.opaque)
        FillBackground(dc, area);
    ForEachClipRect(dc, area, [&](const Rect& r) {
        int penX = run.x;
        for (int i = 0; i < run.count; ++i) {
            uint8_t ch = uint8_t(run.text[i]);
            const Glyph& g = face.GlyphOf(ch);
            int advance = run.dx ? run.dx[i] : g.advance;
            int gx = penX + g.left, gy = baseline - g.top;
            for (int y = 0; y < g.height; ++y) {
                int Y = gy + y;
                if (Y < r.top || Y >= r.bottom)
                    continue;
                for (int x = 0; x < g.width; ++x) {
                    int X = gx + x;
                    if (X >= r.left && X < r.right && g.Ink(x, y))
                        WritePixel(t, X, Y, ink);
                }
            }
            if (i == run.underline || face.underline) {
                int Y = baseline + 1;
                if (Y >= r.top && Y < r.bottom)
                    for (int X = std::max(penX, r.left); X < std::min(penX + advance, r.right); ++X)
                        WritePixel(t, X, Y, ink);
            }
            penX += advance;
        }
    });
    return width;
}

} // namespace win16
