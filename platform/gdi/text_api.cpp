// The API of fonts and single lines of text: CreateFont, metrics, extents,
// TextOut and ExtTextOut with the context's text alignment.
#include "font.h"
#include "font_face.h"
#include "gdi_internal.h"
#include "text_run.h"

#include <cstring>
#include <new>

using namespace win16;

namespace {

int Length(LPCSTR text, int count) {
    return count < 0 ? (text ? int(std::strlen(text)) : 0) : count;
}

// Where a run with the context's alignment starts, in target pixels.
void Place(const DeviceContext& dc, const FontFace& face, int x, int y, int width, int* X, int* Y) {
    UINT align = dc.state.textAlign;
    *X = dc.ToSurfaceX(x);
    *Y = dc.ToSurfaceY(y);
    switch (align & TA_CENTER) {
    case TA_RIGHT:
        *X -= width;
        break;
    case TA_CENTER:
        *X -= width / 2;
        break;
    default:
        break;
    }
    switch (align & TA_BASELINE) {
    case TA_BOTTOM:
        *Y -= face.Height();
        break;
    case TA_BASELINE:
        *Y -= face.ascent;
        break;
    default:
        break;
    }
}

BOOL Output(HDC h, int x, int y, UINT options, const RECT* rect, LPCSTR text, int count,
            const int* dx) {
    DeviceContext* dc = DcOf(h);
    if (!dc || count < 0 || (count > 0 && !text))
        return FALSE;
    FontFace* face = FaceOf(*dc);
    if (!face)
        return FALSE;
    bool updateCp = (dc->state.textAlign & TA_UPDATECP) != 0;
    if (updateCp) {
        x = dc->state.penX;
        y = dc->state.penY;
    }
    Rect box;
    if (rect) {
        box = Rect{dc->ToSurfaceX(rect->left), dc->ToSurfaceY(rect->top),
                   dc->ToSurfaceX(rect->right), dc->ToSurfaceY(rect->bottom)};
        if (options & ETO_OPAQUE)
            FillBackground(*dc, box);
    }
    int width = RunWidth(*face, text, count, dx);
    TextRun run;
    Place(*dc, *face, x, y, width, &run.x, &run.y);
    run.text = text;
    run.count = count;
    run.dx = dx;
    run.clip = rect && (options & ETO_CLIPPED) ? &box : nullptr;
    run.opaque = dc->state.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE));
    DrawRun(*dc, *face, run);
    if (updateCp)
        dc->state.penX = x + width;
    return TRUE;
}

} // namespace

HFONT WINAPI CreateFontIndirect(const LOGFONT* lf) {
    // A height past the largest would cost memory and time out of all
    // proportion to any screen.
    if (!lf || lf->lfHeight > kMaxFontHeight || lf->lfHeight < -kMaxFontHeight)
        return nullptr;
    Font* f = new (std::nothrow) Font;
    if (!f)
        return nullptr;
    f->logfont = *lf;
    f->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
    return RegisterFont(f);
}

HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                        BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                        LPCSTR face) {
    if (escapement || orientation)
        ReportMissing("CreateFont: rotated text");
    LOGFONT lf{};
    lf.lfHeight = SHORT(height);
    lf.lfWidth = SHORT(width);
    lf.lfEscapement = SHORT(escapement);
    lf.lfOrientation = SHORT(orientation);
    lf.lfWeight = SHORT(weight);
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL WINAPI GetTextMetrics(HDC h, TEXTMETRIC* tm) {
    DeviceContext* dc = DcOf(h);
    FontFace* face = dc ? FaceOf(*dc) : nullptr;
    if (!face || !tm)
        return FALSE;
    *tm = TEXTMETRIC{};
    tm->tmHeight = SHORT(face->Height());
    tm->tmAscent = SHORT(face->ascent);
    tm->tmDescent = SHORT(face->descent);
    tm->tmInternalLeading = SHORT(face->internalLeading);
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = SHORT(face->aveCharWidth);
    tm->tmMaxCharWidth = SHORT(face->maxCharWidth);
    tm->tmWeight = SHORT(face->weight);
    tm->tmItalic = face->italic;
    tm->tmUnderlined = face->underline;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    // Windows' quirk: the low bit is set for variable pitch.
    tm->tmPitchAndFamily = BYTE(face->fixedPitch ? FF_MODERN : (FF_SWISS | 1));
    tm->tmCharSet = ANSI_CHARSET;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint(HDC h, LPCSTR text, int count, LPSIZE size) {
    DeviceContext* dc = DcOf(h);
    FontFace* face = dc ? FaceOf(*dc) : nullptr;
    if (!face || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    size->cx = SHORT(RunWidth(*face, text, count, nullptr));
    size->cy = SHORT(face->Height());
    return TRUE;
}

DWORD WINAPI GetTextExtent(HDC h, LPCSTR text, int count) {
    SIZE s{};
    if (!GetTextExtentPoint(h, text, count, &s))
        return 0;
    return DWORD(MAKELONG(WORD(s.cx), WORD(s.cy)));
}

int WINAPI GetTextFace(HDC h, int size, LPSTR name) {
    DeviceContext* dc = DcOf(h);
    FontFace* face = dc ? FaceOf(*dc) : nullptr;
    if (!face || !name || size <= 0)
        return 0;
    std::strncpy(name, face->family, size_t(size - 1));
    name[size - 1] = 0;
    return int(std::strlen(name));
}

BOOL WINAPI TextOut(HDC h, int x, int y, LPCSTR text, int count) {
    return Output(h, x, y, 0, nullptr, text, Length(text, count < 0 ? 0 : count), nullptr);
}

BOOL WINAPI ExtTextOut(HDC h, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                       const int* dx) {
    return Output(h, x, y, options, rect, text, int(count), dx);
}
