// DrawIcon: an icon resource is a DIB of twice the picture's height holding
// the colour (XOR) rows and then the monochrome AND mask; each pixel becomes
// (destination AND mask) XOR colour, so mask 1 with colour 0 is transparent.
// The system icons of message boxes have no resource here and are drawn from
// shapes and a letter of the bold face.
#include "color_map.h"
#include "dib.h"
#include "font_face.h"
#include "gdi_internal.h"
#include "kernel/resources.h"
#include "text_run.h"

#include <cstring>
#include <new>

using namespace win16;

namespace {

constexpr int kIconSize = 32;

bool DrawResourceIcon(DeviceContext& dc, int X, int Y, const IconImage& icon) {
    if (icon.isPng) {
        ReportMissing("DrawIcon: PNG icon images");
        return false;
    }
    if (!icon.data || icon.size < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, icon.data, sizeof h);
    if (h.biHeight < 2 || (h.biHeight & 1))
        return false;
    h.biHeight /= 2; // the colour rows; the mask follows them
    h.biSizeImage = 0;
    DibLayout colour;
    if (!ReadDibLayout(h, &colour))
        return false;
    size_t table = size_t(colour.colors) * 4;
    size_t colourBytes = size_t(colour.stride) * size_t(colour.height);
    size_t maskStride = size_t((colour.width + 31) / 32) * 4;
    size_t need = h.biSize + table + colourBytes + maskStride * size_t(colour.height);
    if (h.biSize > icon.size || need > icon.size)
        return false; // the header promises more than the resource holds
    PixelView t = TargetOf(dc);
    if (!t.data)
        return false;
    Bitmap* image = NewBitmap(colour.width, colour.height, t.format, Discard::Never);
    if (!image)
        return false;
    // The colour table sits right behind the header, however long it is;
    // the layout carries the halved height.
    const uint8_t* pixels = icon.data + h.biSize + table;
    ConvertDib(dc, colour, *reinterpret_cast<const BITMAPINFO*>(icon.data), DIB_RGB_COLORS, pixels,
               *image);
    const uint8_t* mask = pixels + colourBytes;
    PixelView iv = image->View();
    ForEachClipRect(dc, Rect{X, Y, X + colour.width, Y + colour.height}, [&](const Rect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            int iy = y - Y;
            const uint8_t* m = mask + maskStride * size_t(colour.height - 1 - iy);
            for (int x = r.left; x < r.right; ++x) {
                int ix = x - X;
                uint8_t c = ReadPixel(iv, ix, iy);
                bool keep = (m[ix >> 3] >> (7 - (ix & 7))) & 1;
                WritePixel(t, x, y, keep ? uint8_t(ReadPixel(t, x, y) ^ c) : c);
            }
        }
    });
    delete image;
    return true;
}

struct SystemIcon {
    int id;
    COLORREF fill, edge, letterColor;
    char letter; // 0: the white cross of the stop sign
};

const SystemIcon kSystemIcons[] = {
    {32513, RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), 0},   // IDI_HAND
    {32514, RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 255), '?'}, // IDI_QUESTION
    {32515, RGB(255, 255, 0), RGB(0, 0, 0), RGB(0, 0, 0), '!'},     // IDI_EXCLAMATION
    {32516, RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 255), 'i'}, // IDI_ASTERISK
    {32512, RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 128), 0},   // IDI_APPLICATION
};

// A round badge (a window for IDI_APPLICATION) with a letter or a cross.
bool DrawSystemIcon(DeviceContext& dc, int X, int Y, int id) {
    const SystemIcon* icon = nullptr;
    for (const SystemIcon& s : kSystemIcons)
        if (s.id == id)
            icon = &s;
    PixelView t = TargetOf(dc);
    if (!icon || !t.data)
        return false;
    uint8_t fill = PixelFor(dc, icon->fill, t.format), edge = PixelFor(dc, icon->edge, t.format);
    uint8_t mark = PixelFor(dc, icon->letterColor, t.format);
    bool window = id == 32512;
    ForEachClipRect(dc, Rect{X, Y, X + kIconSize, Y + kIconSize}, [&](const Rect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                int ix = x - X, iy = y - Y;
                if (window) {
                    if (ix < 2 || ix > 29 || iy < 3 || iy > 28)
                        continue;
                    bool frame = ix == 2 || ix == 29 || iy == 3 || iy == 28;
                    WritePixel(t, x, y, frame ? edge : iy < 9 ? mark : fill);
                    continue;
                }
                int dx = 2 * ix - 31, dy = 2 * iy - 31; // doubled offsets from the centre
                int d2 = dx * dx + dy * dy;
                if (d2 > 29 * 29)
                    continue;
                bool cross = !icon->letter && d2 < 20 * 20 &&
                             (std::abs(dx - dy) < 5 || std::abs(dx + dy) < 5);
                WritePixel(t, x, y, d2 > 26 * 26 ? edge : cross ? mark : fill);
            }
    });
    if (icon->letter) {
        LOGFONT lf{};
        lf.lfHeight = -24;
        lf.lfWeight = FW_BOLD;
        std::strcpy(lf.lfFaceName, "Helv");
        if (FontFace* face = FaceFor(lf)) {
            COLORREF text = dc.state.textColor;
            dc.state.textColor = icon->letterColor;
            TextRun run;
            run.text = &icon->letter;
            run.count = 1;
            run.x = X + (kIconSize - face->Advance(uint8_t(icon->letter))) / 2;
            run.y = Y + (kIconSize - face->Height()) / 2;
            Rect clip{X, Y, X + kIconSize, Y + kIconSize};
            run.clip = &clip;
            DrawRun(dc, *face, run);
            dc.state.textColor = text;
        }
    }
    return true;
}

} // namespace

BOOL WINAPI DrawIcon(HDC h, int x, int y, HICON icon) {
    DeviceContext* dc = DcOf(h);
    const IconImage* image = IconImageOf(icon);
    if (!dc || !image)
        return FALSE;
    int X = dc->ToSurfaceX(x), Y = dc->ToSurfaceY(y);
    if (image->stockId)
        return DrawSystemIcon(*dc, X, Y, image->stockId);
    return DrawResourceIcon(*dc, X, Y, *image);
}
