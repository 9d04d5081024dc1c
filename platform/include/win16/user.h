/* The USER part of the API: window classes and windows, the message queue,
 * painting, input, the cursor, system metrics and colours, and the names of
 * the dialog manager (whose styles resource scripts need as well). */
#ifndef WIN16_USER_H
#define WIN16_USER_H

#include <win16/types.h>

/* ---- Window styles ---- */
#define WS_OVERLAPPED 0x00000000L
/* GetWindowLong returns the style as a signed 32-bit LONG, so a window with this top bit reads as
   negative. Test it with &, not with a comparison against zero. */
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
/* This is WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000), so a window with just a
   border gives a nonzero result for style & WS_CAPTION. Compare the masked value with WS_CAPTION
   itself. */
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
/* The same bits as WS_GROUP and WS_TABSTOP. Controls in a dialog read them as grouping and tab
   order, framed top-level windows as caption boxes, so the bit alone does not say which is meant. */
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
#define WS_CHILDWINDOW WS_CHILD
#define WS_TILED WS_OVERLAPPED
/* Comes to 0x00CF0000. WS_OVERLAPPED is 0 and adds nothing; a window is overlapped when neither
   WS_POPUP nor WS_CHILD is set. */
#define WS_OVERLAPPEDWINDOW                                                                        \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

/* Extended styles travel in the separate exStyle argument of CreateWindowEx. Their low values
   collide with control styles (0x1 is also BS_DEFPUSHBUTTON), so they must not be mixed into the
   ordinary style. */
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L

/* ---- Class styles ---- */
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_KEYCVTWINDOW 0x0004
/* Without this style the second press of a double click arrives as another plain button-down
   message instead of a DBLCLK one. */
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOKEYCVT 0x0100
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

/* The cast makes this -32768, which keeps its sign when passed as an int. A comparison with plain
   0x8000 (32768) would fail. */
#define CW_USEDEFAULT ((SHORT)0x8000)
#define HWND_DESKTOP ((HWND)0)
/* Null means the desktop where a parent or a coordinate space is asked for and the top of the Z
   order where an insert-after window is; the parameter decides. */
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
/* This and the next are markers for insertAfter, not windows. As pointers they have every upper
   bit set, so on a 64-bit host (HWND)-1 differs from HWND_BROADCAST, which is 0xFFFF with zeros
   above. */
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_BROADCAST ((HWND)0xFFFF)

/* ---- Window messages ---- */
#define WM_NULL 0x0000
/* Arrives after WM_NCCREATE and before CreateWindow returns, with lParam pointing to a
   CREATESTRUCT. Returning -1 makes the creation fail. */
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
/* Comes back as long as the window has an invalid area, so a handler must validate it, normally
   through BeginPaint and EndPaint. */
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_WININICHANGE 0x001A
#define WM_DEVMODECHANGE 0x001B
#define WM_ACTIVATEAPP 0x001C
#define WM_FONTCHANGE 0x001D
#define WM_TIMECHANGE 0x001E
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_QUEUESYNC 0x0023
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_SPOOLERSTATUS 0x002A
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_COMPACTING 0x0041
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_POWER 0x0048
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
/* FIRST and LAST names are inclusive bounds for the message filters. WM_KEYFIRST equals
   WM_KEYDOWN, so both cannot be case labels in one switch. */
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_CTLCOLORMSGBOX 0x0132
/* The range 0x0200 to 0x0209 covers client-area mouse messages; the WM_NC ones at 0x00A0 to 0x00A3
   lie outside it and need a filter of their own. */
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSELAST 0x0209
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_MDICREATE 0x0220
#define WM_DROPFILES 0x0233
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_RENDERFORMAT 0x0305
#define WM_DESTROYCLIPBOARD 0x0307
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTEISCHANGING 0x0310
#define WM_PALETTECHANGED 0x0311
/* Numbers from here on belong to the window class that receives them, so one number can mean
   different things to different classes. */
#define WM_USER 0x0400

/* WM_SIZE types */
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZENORMAL SIZE_RESTORED

/* WM_ACTIVATE states */
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

/* Mouse key states in wParam */
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

/* ---- System commands ---- */
#define SC_SIZE 0xF000
/* The low four bits of wParam in WM_SYSCOMMAND are used by the system, so mask before comparing:
   0xF012 & 0xFFF0 gives 0xF010, SC_MOVE. */
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_ARRANGE 0xF110
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY 0xF150

/* ---- ShowWindow ---- */
#define SW_HIDE 0
/* Commands are plain numbers, not flags, and cannot be combined. 1 and 3 each have two names,
   which would clash as case labels. */
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

/* ---- SetWindowPos ---- */
#define SWP_NOSIZE 0x0001
/* Most flags switch something off, so 0 means move, size, restack and activate. To have just the
   frame recomputed after a style change, pass NOSIZE, NOMOVE, NOZORDER, NOACTIVATE and
   FRAMECHANGED, 0x0037 together. */
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER

/* ---- GetWindowLong offsets ---- */
#define GWL_WNDPROC (-4)
/* Negative indexes name fields the system keeps; indexes from 0 up are byte offsets into the
   cbWndExtra bytes of the class. */
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWL_ID (-12)
/* Procedures and handles are pointer-sized here, while GetWindowLong and SetWindowLong carry 32
   bits. Use these names with the LongPtr functions so that no upper half is lost. */
#define GWLP_WNDPROC GWL_WNDPROC
#define GWLP_HINSTANCE GWL_HINSTANCE
#define GWLP_HWNDPARENT GWL_HWNDPARENT
#define GWLP_ID GWL_ID
#define GWLP_USERDATA GWL_USERDATA
/* The Word functions carry 16 bits, too few for a pointer-sized handle. GetWindowInstance and
   GetParent return handles at full width. */
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
/* Class indexes reuse numbers of the window indexes (-8 is also GWL_HWNDPARENT), so an index has
   meaning only with the function family it was made for. */
#define GCL_MENUNAME (-8)
#define GCW_HBRBACKGROUND (-10)
#define GCW_HCURSOR (-12)
#define GCW_HICON (-14)
#define GCW_HMODULE (-16)
#define GCW_CBWNDEXTRA (-18)
#define GCW_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCW_STYLE (-26)

/* ---- PeekMessage ---- */
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

/* ---- RedrawWindow ---- */
#define RDW_INVALIDATE 0x0001
/* Several flags come in opposed pairs, such as INVALIDATE and VALIDATE or ERASE and NOERASE.
   RDW_ERASE takes effect only together with RDW_INVALIDATE. */
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

/* ---- GetWindow ---- */
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

/* ---- Virtual keys ---- */
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
/* Virtual keys are not characters: 0x21 to 0x2F overlap ASCII punctuation, so VK_DELETE (0x2E) has
   the code of a full stop. Compare them with the wParam of WM_KEYDOWN, not of WM_CHAR. */
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
/* The ten digits are consecutive, so key - VK_NUMPAD0 gives the digit: 0x67 - 0x60 is 7.
   Lower-case letters fall in this range too ('a' is 0x61, VK_NUMPAD1), so letter keys must be
   written in upper case. */
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
/* Function keys are consecutive: Fn is VK_F1 + n - 1, so F10 is 0x70 + 9 = 0x79. */
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
/* The keys beside the letters; named by what a US keyboard has on them. */
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_102 0xE2
/* VK_0 to VK_9 and VK_A to VK_Z are their ASCII codes ('0'..'9', 'A'..'Z'). */

/* ---- System metrics ---- */
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_RESERVED1 24
#define SM_RESERVED2 25
#define SM_RESERVED3 26
#define SM_RESERVED4 27
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_PENWINDOWS 41
#define SM_DBCSENABLED 42
/* A count, one past the last index: metrics run from 0 to 42. */
#define SM_CMETRICS 43

/* ---- System colours ---- */
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
/* The last valid index, not a count, unlike SM_CMETRICS. A loop over the colours must include it,
   which gives 21 entries. */
#define COLOR_ENDCOLORS COLOR_BTNHIGHLIGHT

/* ---- WM_NCHITTEST results ---- */
#define HTERROR (-2)
/* The negative results need a signed type; kept in a WORD, -1 would become 65535 and no longer
   match. */
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTBORDER 18

/* ---- Dialog manager: styles, control styles, ids and codes ---- */
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
/* With this style a dialog template also holds a point size and a face name, and the dialog's
   units follow that font. The style and the extra fields must appear together. */
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define BS_PUSHBUTTON 0x00L
/* The kinds of button are numbers in the low four bits, not flags: BS_AUTOCHECKBOX (3) contains
   the bits of both 1 and 2. Compare style & 0x0F with the kind; BS_LEFTTEXT is a separate flag. */
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L

#define SS_LEFT 0x00L
/* Kinds again, not flags: SS_CENTER | SS_RIGHT would be SS_ICON. Only SS_NOPREFIX may be added to
   a kind. */
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_USERITEM 0x0AL
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L

#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L

#define BN_CLICKED 0
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
/* Equals BM_GETCHECK and DM_GETDEFID, all 0x0400. The class of the receiving window decides which
   is meant, so sending to the wrong control asks for something else. */
#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
/* Found in the high word of the DM_GETDEFID result when there is a default button. Check it before
   using the low word as an id. */
#define DC_HASDEFID 0x534B
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8
/* A class whose windows use DefDlgProc must reserve at least this many bytes in cbWndExtra; its
   own data starts at offset 30. */
#define DLGWINDOWEXTRA 30
/* Dialogs: the control type in the high word of WM_CTLCOLOR's lParam, and
 * the button states of BM_GETSTATE. */
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#define BST_UNCHECKED 0x0000
/* BM_GETSTATE combines these bits, so a checked button with the focus gives 0x0009. Mask before
   comparing. */
#define BST_CHECKED 0x0001
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
/* The dialog class of the dialog manager. */
#define WC_DIALOG MAKEINTRESOURCE(0x8002)

/* ---- Message boxes ---- */
#define MB_OK 0x0000
/* A type takes one value from each field: MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124.
   Icons are numbers within MB_ICONMASK, and 0x0030 contains the bits of 0x0010 and 0x0020, so mask
   and compare. */
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
#define MB_NOFOCUS 0x8000

#ifndef RC_INVOKED
/* Everything from here to the end of the guard is hidden from the resource compiler, which can use
   the constants above but not C declarations. New styles and ids for scripts belong above this
   guard. */
WIN16_BEGIN_DECLS

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    /* Screen coordinates of the cursor when the message was posted, not where it is now. */
    POINT pt;
} MSG, *PMSG, *LPMSG, *NPMSG;

typedef struct tagWNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    /* In Windows a system colour may stand here as its index plus one, COLOR_WINDOW + 1 being 6;
       the one is added because index 0 would read as no brush. */
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS, *PWNDCLASS, *LPWNDCLASS, *NPWNDCLASS;

typedef struct tagPAINTSTRUCT {
    HDC hdc;
    /* Nonzero when the background still has to be erased by the program, because WM_ERASEBKGND did
       not do it. */
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT, *NPPAINTSTRUCT;

typedef struct tagCREATESTRUCT {
    /* The param argument of CreateWindow, unchanged; the usual way to hand a window its own data
       during WM_CREATE. */
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    /* Height comes before width and y before x, the reverse of CreateWindow's arguments, so a
       positional initialiser in the usual order would swap them. The fields hold 16 bits, while
       the arguments are int. */
    SHORT cy;
    SHORT cx;
    SHORT y;
    SHORT x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    SHORT x;
    SHORT y;
    SHORT cx;
    SHORT cy;
    /* SWP_ flags. They tell which other fields count: with SWP_NOMOVE, x and y are to be ignored. */
    UINT flags;
} WINDOWPOS, *LPWINDOWPOS;

/* ---- Classes ---- */
WIN16_API ATOM WINAPI RegisterClass(const WNDCLASS* wndClass);
WIN16_API BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance);
WIN16_API BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wndClass);
WIN16_API int WINAPI GetClassName(HWND window, LPSTR className, int maxCount);
WIN16_API LONG WINAPI GetClassLong(HWND window, int index);
WIN16_API WORD WINAPI GetClassWord(HWND window, int index);

/* ---- Windows ---- */
WIN16_API HWND WINAPI CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                   int width, int height, HWND parent, HMENU menu,
                                   HINSTANCE instance, LPVOID param);
WIN16_API HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                     DWORD style, int x, int y, int width, int height, HWND parent,
                                     HMENU menu, HINSTANCE instance, LPVOID param);
WIN16_API BOOL WINAPI DestroyWindow(HWND window);
WIN16_API BOOL WINAPI IsWindow(HWND window);
WIN16_API BOOL WINAPI IsWindowVisible(HWND window);
WIN16_API BOOL WINAPI IsWindowEnabled(HWND window);
WIN16_API BOOL WINAPI IsChild(HWND parent, HWND window);
WIN16_API BOOL WINAPI EnableWindow(HWND window, BOOL enable);
/* Returns whether the window was visible before, not whether the call succeeded. */
WIN16_API BOOL WINAPI ShowWindow(HWND window, int command);
WIN16_API BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
WIN16_API BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width,
                                   int height, UINT flags);
WIN16_API BOOL WINAPI BringWindowToTop(HWND window);
WIN16_API void WINAPI GetWindowRect(HWND window, LPRECT rect);
/* Left and top are 0, so right and bottom are the width and height. GetWindowRect gives screen
   coordinates instead. */
WIN16_API void WINAPI GetClientRect(HWND window, LPRECT rect);
WIN16_API void WINAPI ClientToScreen(HWND window, LPPOINT point);
WIN16_API void WINAPI ScreenToClient(HWND window, LPPOINT point);
/* A RECT has the layout of two POINTs, so a rectangle can be converted by passing it with a count
   of 2. */
WIN16_API void WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
WIN16_API void WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
WIN16_API void WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
WIN16_API HWND WINAPI GetParent(HWND window);
WIN16_API HWND WINAPI SetParent(HWND window, HWND parent);
WIN16_API HWND WINAPI GetWindow(HWND window, UINT relation);
WIN16_API HWND WINAPI GetTopWindow(HWND window);
WIN16_API HWND WINAPI GetNextWindow(HWND window, UINT relation);
WIN16_API HWND WINAPI GetDesktopWindow(void);
WIN16_API HWND WINAPI FindWindow(LPCSTR className, LPCSTR windowName);
WIN16_API HWND WINAPI GetActiveWindow(void);
WIN16_API HWND WINAPI SetActiveWindow(HWND window);
WIN16_API HWND WINAPI GetFocus(void);
WIN16_API HWND WINAPI SetFocus(HWND window);
WIN16_API HWND WINAPI GetCapture(void);
WIN16_API HWND WINAPI SetCapture(HWND window);
WIN16_API void WINAPI ReleaseCapture(void);
WIN16_API int WINAPI GetDlgCtrlID(HWND window);
WIN16_API void WINAPI SetWindowText(HWND window, LPCSTR text);
WIN16_API int WINAPI GetWindowText(HWND window, LPSTR text, int maxCount);
/* The terminating zero is not counted, while maxCount of GetWindowText includes it, so allocate
   this length plus one. */
WIN16_API int WINAPI GetWindowTextLength(HWND window);
WIN16_API HINSTANCE WINAPI GetWindowInstance(HWND window);

WIN16_API LONG WINAPI GetWindowLong(HWND window, int index);
WIN16_API LONG WINAPI SetWindowLong(HWND window, int index, LONG value);
WIN16_API LONG_PTR WINAPI GetWindowLongPtr(HWND window, int index);
WIN16_API LONG_PTR WINAPI SetWindowLongPtr(HWND window, int index, LONG_PTR value);
WIN16_API WORD WINAPI GetWindowWord(HWND window, int index);
WIN16_API WORD WINAPI SetWindowWord(HWND window, int index, WORD value);

/* ---- Messages ---- */
WIN16_API LRESULT WINAPI DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/* For subclassing: keep the procedure that SetWindowLongPtr returns for GWLP_WNDPROC, and pass on
   through here each message not handled. */
WIN16_API LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam);
WIN16_API LRESULT WINAPI SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/* Returns before the message is handled, so lParam must not point to a local variable of the
   caller. SendMessage waits for the result. */
WIN16_API BOOL WINAPI PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WIN16_API void WINAPI PostQuitMessage(int exitCode);
WIN16_API BOOL WINAPI PeekMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax,
                                  UINT remove);
/* Returns 0 for WM_QUIT, which ends the usual message loop. A filter of 0 and 0 lets every message
   through. */
WIN16_API BOOL WINAPI GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
WIN16_API BOOL WINAPI TranslateMessage(const MSG* msg);
WIN16_API LRESULT WINAPI DispatchMessage(const MSG* msg);
WIN16_API BOOL WINAPI WaitMessage(void);
WIN16_API BOOL WINAPI InSendMessage(void);
/* Packs x in the low and y in the high word. Cast each to SHORT: an x of -5 is stored as 0xFFFB
   and would otherwise read as 65531. */
WIN16_API DWORD WINAPI GetMessagePos(void);
WIN16_API LONG WINAPI GetMessageTime(void);
WIN16_API DWORD WINAPI GetQueueStatus(UINT flags);
WIN16_API BOOL WINAPI GetInputState(void);

/* ---- Painting ---- */
WIN16_API int WINAPI FillRect(HDC dc, LPCRECT rect, HBRUSH brush);
WIN16_API int WINAPI FrameRect(HDC dc, LPCRECT rect, HBRUSH brush);
WIN16_API void WINAPI InvertRect(HDC dc, LPCRECT rect);
/* Validates the update region and needs a matching EndPaint with the same structure. Call
   GetUpdateRect before it, since afterwards the region is empty. */
WIN16_API HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
WIN16_API void WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
WIN16_API HDC WINAPI GetDC(HWND window);
WIN16_API HDC WINAPI GetWindowDC(HWND window);
WIN16_API int WINAPI ReleaseDC(HWND window, HDC dc);
WIN16_API void WINAPI InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
WIN16_API void WINAPI ValidateRect(HWND window, LPCRECT rect);
WIN16_API void WINAPI InvalidateRgn(HWND window, HRGN region, BOOL erase);
WIN16_API void WINAPI ValidateRgn(HWND window, HRGN region);
WIN16_API BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
WIN16_API void WINAPI UpdateWindow(HWND window);
WIN16_API BOOL WINAPI RedrawWindow(HWND window, LPCRECT rect, HRGN region, UINT flags);
WIN16_API BOOL WINAPI LockWindowUpdate(HWND window);

/* ---- Input, cursor, caret ---- */
WIN16_API int WINAPI ShowCursor(BOOL show);
WIN16_API void WINAPI GetCursorPos(LPPOINT point);
WIN16_API void WINAPI SetCursorPos(int x, int y);
WIN16_API HCURSOR WINAPI SetCursor(HCURSOR cursor);
WIN16_API HCURSOR WINAPI GetCursor(void);
WIN16_API void WINAPI ClipCursor(LPCRECT rect);
/* The top bit tells that the key is down, so the SHORT is negative then; the lowest bit is the
   toggle state of keys such as VK_CAPITAL. */
WIN16_API SHORT WINAPI GetKeyState(int virtualKey);
WIN16_API SHORT WINAPI GetAsyncKeyState(int virtualKey);
WIN16_API UINT WINAPI GetDoubleClickTime(void);
WIN16_API void WINAPI MessageBeep(UINT type);

/* ---- System information ---- */
WIN16_API int WINAPI GetSystemMetrics(int index);
WIN16_API DWORD WINAPI GetSysColor(int index);

/* ---- Dialog manager (built on the windows above) ---- */
WIN16_API int WINAPI DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
WIN16_API int WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner,
                                    DLGPROC proc, LPARAM param);
/* The dialog is modeless: the call returns at once, the program's message loop must offer messages
   to IsDialogMessage, and DestroyWindow ends it, not EndDialog. */
WIN16_API HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner,
                                   DLGPROC proc);
WIN16_API HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner,
                                        DLGPROC proc, LPARAM param);
WIN16_API void WINAPI EndDialog(HWND dialog, int result);
WIN16_API HWND WINAPI GetDlgItem(HWND dialog, int id);
/* The system font's base units (width low word, height high word), and a
 * rectangle in a dialog's units turned into its pixels (x * width / 4,
 * y * height / 8, with the base units of the dialog's font). */
WIN16_API DWORD WINAPI GetDialogBaseUnits(void);
WIN16_API void WINAPI MapDialogRect(HWND dialog, RECT* rect);
WIN16_API void WINAPI SetDlgItemText(HWND dialog, int id, LPCSTR text);
WIN16_API int WINAPI GetDlgItemText(HWND dialog, int id, LPSTR text, int maxCount);
WIN16_API LRESULT WINAPI SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam,
                                            LPARAM lParam);
/* TRUE means the message has been processed; it must then not go to TranslateMessage or
   DispatchMessage as well. */
WIN16_API BOOL WINAPI IsDialogMessage(HWND dialog, LPMSG msg);
/* For window procedures of private dialog classes. A DLGPROC returns FALSE for default handling
   instead; calling this from one would recurse. */
WIN16_API LRESULT WINAPI DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
WIN16_API int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

WIN16_END_DECLS
#endif /* RC_INVOKED */
#endif
