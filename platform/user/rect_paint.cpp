// FillRect, FrameRect and InvertRect: USER's rectangle painting, done with
// GDI's pattern blits. A brush value of a system colour plus one (as a window
// class may give it) paints in that system colour.
#include <windows.h>

namespace {

// Paints with `brush`, or with a temporary brush of a system colour.
class BrushInUse {
  public:
    BrushInUse(HDC dc, HBRUSH brush) : dc(dc) {
        uintptr_t value = uintptr_t(brush);
        if (value >= 1 && value <= COLOR_ENDCOLORS + 1)
            brush = temporary = CreateSolidBrush(GetSysColor(int(value - 1)));
        old = SelectObject(dc, brush);
    }
    ~BrushInUse() {
        if (old)
            SelectObject(dc, old);
        if (temporary)
            DeleteObject(temporary);
    }
    bool Ok() const { return old != nullptr; }

  private:
    HDC dc;
    HBRUSH temporary = nullptr;
    HGDIOBJ old = nullptr;
};

} // namespace

int WINAPI FillRect(HDC dc, LPCRECT rect, HBRUSH brush) {
    if (!rect || !brush)
        return 0;
    BrushInUse use(dc, brush);
    if (!use.Ok())
        return 0;
    return PatBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                  PATCOPY);
}

int WINAPI FrameRect(HDC dc, LPCRECT rect, HBRUSH brush) {
    if (!rect || !brush || rect->right <= rect->left || rect->bottom <= rect->top)
        return 0;
    BrushInUse use(dc, brush);
    if (!use.Ok())
        return 0;
    int w = rect->right - rect->left, h = rect->bottom - rect->top;
    PatBlt(dc, rect->left, rect->top, w, 1, PATCOPY);
    PatBlt(dc, rect->left, rect->bottom - 1, w, 1, PATCOPY);
    PatBlt(dc, rect->left, rect->top, 1, h, PATCOPY);
    PatBlt(dc, rect->right - 1, rect->top, 1, h, PATCOPY);
    return 1;
}

void WINAPI InvertRect(HDC dc, LPCRECT rect) {
    if (rect)
        PatBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
               DSTINVERT);
}
