/* The GDI part of the API: device contexts, bitmaps, brushes, pens, fonts,
 * palettes, block transfers, lines and text.
 *
 * Integer fields of the structures are 16-bit, as in Windows 3.1; colour
 * references are 32-bit (0x00bbggrr, the high byte 1 for PALETTEINDEX and 2
 * for PALETTERGB). */
#ifndef WIN16_GDI_H
#define WIN16_GDI_H

#include <win16/types.h>

/* Colour references. */
#define RGB(r, g, b)                                                                               \
    ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTERGB(r, g, b) (0x02000000UL | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000UL | (DWORD)(WORD)(i)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFFUL

/* Ternary raster operations (the index in bits 16..23, the driver's
 * operation code below it). */
#define SRCCOPY 0x00CC0020UL
#define SRCPAINT 0x00EE0086UL
#define SRCAND 0x008800C6UL
#define SRCINVERT 0x00660046UL
#define SRCERASE 0x00440328UL
#define NOTSRCCOPY 0x00330008UL
#define NOTSRCERASE 0x001100A6UL
#define MERGECOPY 0x00C000CAUL
#define MERGEPAINT 0x00BB0226UL
#define PATCOPY 0x00F00021UL
#define PATPAINT 0x00FB0A09UL
#define PATINVERT 0x005A0049UL
#define DSTINVERT 0x00550009UL
#define BLACKNESS 0x00000042UL
#define WHITENESS 0x00FF0062UL

/* Binary raster operations of pens. */
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

/* Background modes. */
#define TRANSPARENT 1
#define OPAQUE 2
#define NEWTRANSPARENT 3

/* Stretch modes. */
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR

/* Text alignment. */
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

/* ExtTextOut options. */
#define ETO_GRAYED 0x0001
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

/* Stock objects. */
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

/* Object types of GetObject's callers. */
#define OBJ_PEN 1
#define OBJ_BRUSH 2

/* Brush styles and pen styles. */
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

/* Region results. */
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

/* CombineRgn modes. */
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

/* Device capabilities. */
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define CAPS1 94
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define DT_RASDISPLAY 1
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_GDI20_OUTPUT 0x0010
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000
#define C1_TRANSPARENT 0x0001

/* Device-independent bitmaps. */
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define CBM_INIT 0x04L

/* Palette entry flags. */
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

/* Fonts. */
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

/* DrawText formats. */
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_INTERNAL 0x1000

#ifndef RC_INVOKED
WIN16_BEGIN_DECLS

typedef struct tagBITMAP {
    SHORT bmType;
    SHORT bmWidth;
    SHORT bmHeight;
    SHORT bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

typedef struct tagPALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *PLOGPALETTE, *LPLOGPALETTE;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    SHORT lbHatch;
} LOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *LPLOGPEN;

typedef struct tagLOGFONT {
    SHORT lfHeight;
    SHORT lfWidth;
    SHORT lfEscapement;
    SHORT lfOrientation;
    SHORT lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT;

typedef struct tagTEXTMETRIC {
    SHORT tmHeight;
    SHORT tmAscent;
    SHORT tmDescent;
    SHORT tmInternalLeading;
    SHORT tmExternalLeading;
    SHORT tmAveCharWidth;
    SHORT tmMaxCharWidth;
    SHORT tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    SHORT tmOverhang;
    SHORT tmDigitizedAspectX;
    SHORT tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC;

/* Device contexts. */
WIN16_API HDC WINAPI CreateCompatibleDC(HDC dc);
WIN16_API BOOL WINAPI DeleteDC(HDC dc);
WIN16_API int WINAPI SaveDC(HDC dc);
WIN16_API BOOL WINAPI RestoreDC(HDC dc, int saved);
WIN16_API int WINAPI GetDeviceCaps(HDC dc, int index);
WIN16_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
WIN16_API HGDIOBJ WINAPI GetStockObject(int object);
WIN16_API BOOL WINAPI DeleteObject(HGDIOBJ object);
WIN16_API int WINAPI GetObject(HGDIOBJ object, int size, void* buffer);
WIN16_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
WIN16_API COLORREF WINAPI GetTextColor(HDC dc);
WIN16_API COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
WIN16_API COLORREF WINAPI GetBkColor(HDC dc);
WIN16_API int WINAPI SetBkMode(HDC dc, int mode);
WIN16_API int WINAPI GetBkMode(HDC dc);
WIN16_API int WINAPI SetStretchBltMode(HDC dc, int mode);
WIN16_API int WINAPI GetStretchBltMode(HDC dc);
WIN16_API int WINAPI SetROP2(HDC dc, int mode);
WIN16_API int WINAPI GetROP2(HDC dc);
WIN16_API UINT WINAPI SetTextAlign(HDC dc, UINT align);
WIN16_API UINT WINAPI GetTextAlign(HDC dc);
WIN16_API DWORD WINAPI SetViewportOrg(HDC dc, int x, int y);
WIN16_API DWORD WINAPI GetViewportOrg(HDC dc);
WIN16_API DWORD WINAPI SetWindowOrg(HDC dc, int x, int y);
WIN16_API DWORD WINAPI GetWindowOrg(HDC dc);
WIN16_API int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
WIN16_API int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
WIN16_API int WINAPI GetClipBox(HDC dc, LPRECT rect);
WIN16_API DWORD WINAPI GetDCOrg(HDC dc);

/* Bitmaps. */
WIN16_API HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                      const void* bits);
WIN16_API HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bitmap);
WIN16_API HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
WIN16_API HBITMAP WINAPI CreateDiscardableBitmap(HDC dc, int width, int height);
WIN16_API HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                                        const void* bits, const BITMAPINFO* info, UINT usage);
WIN16_API LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
WIN16_API LONG WINAPI SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);

/* Brushes and pens. */
WIN16_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
WIN16_API HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
WIN16_API HPEN WINAPI CreatePen(int style, int width, COLORREF color);
WIN16_API HPEN WINAPI CreatePenIndirect(const LOGPEN* pen);

/* Block transfers and pixels. */
WIN16_API BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX,
                             int srcY, DWORD rop);
WIN16_API BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
WIN16_API BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX,
                                 int srcY, int srcWidth, int srcHeight, DWORD rop);
WIN16_API COLORREF WINAPI GetPixel(HDC dc, int x, int y);
WIN16_API COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);
WIN16_API COLORREF WINAPI GetNearestColor(HDC dc, COLORREF color);

/* Lines and shapes. */
WIN16_API DWORD WINAPI MoveTo(HDC dc, int x, int y);
WIN16_API BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
WIN16_API DWORD WINAPI GetCurrentPosition(HDC dc);
WIN16_API BOOL WINAPI LineTo(HDC dc, int x, int y);
WIN16_API BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
WIN16_API BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);

/* Palettes. */
WIN16_API HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette);
WIN16_API BOOL WINAPI ResizePalette(HPALETTE palette, UINT entries);
WIN16_API UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
WIN16_API UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                                        PALETTEENTRY* entries);
WIN16_API UINT WINAPI SetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                                        const PALETTEENTRY* entries);
WIN16_API UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT count,
                                              PALETTEENTRY* entries);
WIN16_API HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
WIN16_API UINT WINAPI RealizePalette(HDC dc);
WIN16_API int WINAPI UpdateColors(HDC dc);

/* Fonts and text. */
WIN16_API HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation,
                                  int weight, BYTE italic, BYTE underline, BYTE strikeOut,
                                  BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                                  BYTE pitchAndFamily, LPCSTR face);
WIN16_API HFONT WINAPI CreateFontIndirect(const LOGFONT* font);
WIN16_API BOOL WINAPI TextOut(HDC dc, int x, int y, LPCSTR text, int count);
WIN16_API BOOL WINAPI ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                                 UINT count, const int* dx);
WIN16_API DWORD WINAPI GetTextExtent(HDC dc, LPCSTR text, int count);
WIN16_API BOOL WINAPI GetTextExtentPoint(HDC dc, LPCSTR text, int count, LPSIZE size);
WIN16_API BOOL WINAPI GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
WIN16_API int WINAPI GetTextFace(HDC dc, int size, LPSTR face);
WIN16_API int WINAPI DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

/* Regions. */
WIN16_API HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
WIN16_API HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
WIN16_API void WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom);
WIN16_API int WINAPI CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
WIN16_API int WINAPI OffsetRgn(HRGN region, int x, int y);
WIN16_API int WINAPI GetRgnBox(HRGN region, LPRECT rect);
WIN16_API BOOL WINAPI PtInRegion(HRGN region, int x, int y);
WIN16_API BOOL WINAPI RectInRegion(HRGN region, const RECT* rect);
WIN16_API BOOL WINAPI EqualRgn(HRGN a, HRGN b);
WIN16_API int WINAPI SelectClipRgn(HDC dc, HRGN region);
WIN16_API BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush);

/* Icons (the HICON comes from LoadIcon). */
WIN16_API BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon);

WIN16_END_DECLS
#endif /* RC_INVOKED */
#endif
