// Single pixels and device capabilities.
#include "color_map.h"
#include "device_context.h"
#include "settings/settings.h"

using namespace win16;

namespace {
// The target pixel of a logical point, when the context may draw there.
bool PixelAt(const DeviceContext& dc, int x, int y, int* X, int* Y) {
    *X = dc.ToSurfaceX(x);
    *Y = dc.ToSurfaceY(y);
    PixelView t = TargetOf(dc);
    if (!t.data || *X < 0 || *Y < 0 || *X >= t.width || *Y >= t.height)
        return false;
    if (dc.kind == DcKind::Memory && !dc.state.clipped)
        return true;
    return ClipOf(dc).Contains(*X, *Y);
}
} // namespace

COLORREF WINAPI GetPixel(HDC h, int x, int y) {
    DeviceContext* dc = DcOf(h);
    int X, Y;
    if (!dc || !PixelAt(*dc, x, y, &X, &Y))
        return CLR_INVALID;
    PixelView t = TargetOf(*dc);
    return ColorRefOf(ColorOfPixel(t.format, ReadPixel(t, X, Y)));
}

COLORREF WINAPI SetPixel(HDC h, int x, int y, COLORREF color) {
    DeviceContext* dc = DcOf(h);
    int X, Y;
    if (!dc || !PixelAt(*dc, x, y, &X, &Y))
        return CLR_INVALID;
    PixelView t = TargetOf(*dc);
    uint8_t v = PixelFor(*dc, color, t.format);
    WritePixel(t, X, Y, v);
    if (IsScreen(*dc))
        MarkScreenDirty(Rect{X, Y, X + 1, Y + 1});
    return ColorRefOf(ColorOfPixel(t.format, v));
}

COLORREF WINAPI GetNearestColor(HDC h, COLORREF color) {
    DeviceContext* dc = DcOf(h);
    if (!dc)
        return CLR_INVALID;
    PixelView t = TargetOf(*dc);
    PixelFormat f = t.data ? t.format : TheScreen().format;
    return ColorRefOf(ColorOfPixel(f, PixelFor(*dc, color, f)));
}

int WINAPI GetDeviceCaps(HDC h, int index) {
    DeviceContext* dc = DcOf(h);
    if (!dc)
        return 0;
    const Screen& s = TheScreen();
    bool palette = s.format == PixelFormat::Indexed8;
    switch (index) {
    case DRIVERVERSION:
        return 0x300;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        return s.width * 254 / 960; // millimetres at 96 pixels an inch
    case VERTSIZE:
        return s.height * 254 / 960;
    case HORZRES:
        return s.width;
    case VERTRES:
        return s.height;
    case BITSPIXEL:
        return palette ? 8 : 4;
    case PLANES:
        return 1;
    case NUMBRUSHES:
        return -1;
    case NUMPENS:
        return palette ? 20 : 16;
    case NUMFONTS:
        return 0;
    case NUMCOLORS:
        return palette ? 20 : 16;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
               RC_STRETCHBLT | (palette ? RC_PALETTE : 0);
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case CAPS1:
        return TheSettings().transparent ? C1_TRANSPARENT : 0;
    case SIZEPALETTE:
        return palette ? 256 : 0;
    case NUMRESERVED:
        return palette ? 20 : 0;
    case COLORRES:
        return palette ? 18 : 0;
    default:
        return 0;
    }
}
