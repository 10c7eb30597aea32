// The drawing layer's programming interface: device contexts on window surfaces and bitmaps,
// fonts and text through Pango, pens, brushes and system colours, shapes and the classic
// three-dimensional edges, bitmaps, icons and image lists.
//
// Every function checks its handles: a stale or invented HDC, HFONT, HBRUSH, HPEN, HBITMAP,
// HICON or HIMAGELIST makes the call fail with FALSE, 0 or null and changes nothing. Handles
// are never reused. Coordinates are logical units of the device context (MM_TEXT: pixels from
// the top-left of the client area, or of the window rectangle for GetWindowDC, moved by the
// viewport and window origins). Text is UTF-8. The logical resolution is 96 dots per inch.
//
// On a desktop with a scale above 100 % the coordinates stay logical (GetDeviceCaps answers
// 96 for LOGPIXELSX and LOGPIXELSY at any scale) and only a window's surface is finer: a DC on
// it draws text with glyphs of the device's size, puts the edges of rectangles and one-pixel
// lines on whole device pixels (a logical pixel covers one or two device pixels at 150 %),
// and draws icons from the image that fits their size on the device. Bitmaps and memory DCs
// keep logical pixels; what they hold is enlarged pixel for pixel when it is drawn on a
// scaled window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/messages.h"
#include "platform/base/types.h"
#include "platform/window/window.h"

// ---------------------------------------------------------------------------------------------
// Structures.

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;   // nonzero when WM_ERASEBKGND left the background to the painter
  RECT rcPaint;  // the area to paint, client coordinates
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

struct TEXTMETRIC {
  LONG tmHeight;  // cell height: ascent plus descent
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;  // cell height minus character (em) height
  LONG tmExternalLeading;
  LONG tmAveCharWidth;  // width of 'x'
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;  // TMPF_ bits; TMPF_FIXED_PITCH set means variable pitch
  BYTE tmCharSet;
};
typedef TEXTMETRIC TEXTMETRICA;
typedef TEXTMETRIC* LPTEXTMETRIC;

struct NEWTEXTMETRIC : TEXTMETRIC {
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
};
struct FONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
};
struct NEWTEXTMETRICEX {
  NEWTEXTMETRIC ntmTm;
  FONTSIGNATURE ntmFontSig;
};

#define LF_FULLFACESIZE 64
struct ENUMLOGFONT {
  LOGFONT elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
};
struct ENUMLOGFONTEX {
  LOGFONT elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
  BYTE elfScript[LF_FACESIZE];
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // x is the width
  COLORREF lopnColor;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
typedef BITMAP* LPBITMAP;

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};

// The font enumeration callback. The LOGFONT is the first member of an ENUMLOGFONTEX and the
// TEXTMETRIC the first of a NEWTEXTMETRICEX, so callbacks may cast to those. Answering 0 stops.
typedef int (*FONTENUMPROC)(const LOGFONT* logfont, const TEXTMETRIC* metrics, DWORD font_type, LPARAM lparam);
typedef FONTENUMPROC FONTENUMPROCA;
typedef FONTENUMPROC OLDFONTENUMPROC;

// ---------------------------------------------------------------------------------------------
// Constants.

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Text alignment (SetTextAlign).
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// ExtTextOut options.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// DrawText formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// Stock objects.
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
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// Object types (GetObjectType).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Brush styles.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// Font output and clip precision, quality (accepted and ignored).
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

// Font types reported to FONTENUMPROC.
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// TEXTMETRIC tmPitchAndFamily bits.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_DEVICE 0x08
#define TMPF_TRUETYPE 0x04

// Region kinds answered by clipping functions.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

// Mapping modes: only MM_TEXT is supported.
#define MM_TEXT 1

// GetDeviceCaps indices.
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Raster operations (BitBlt).
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define PATCOPY 0x00F00021u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// DrawEdge edges and flags.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

// DrawFrameControl kinds and states.
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_SCROLLSIZEGRIP 0x0008
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_TRANSPARENT 0x0800
#define DFCS_HOT 0x1000
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// Images.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x0000
#define LR_LOADFROMFILE 0x0010
#define LR_LOADTRANSPARENT 0x0020
#define LR_DEFAULTSIZE 0x0040
#define LR_SHARED 0x8000
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_DEFAULTSIZE 0x0008

// System icons and cursors (LoadIcon and LoadCursor with a null instance).
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_ERROR MAKEINTRESOURCE(32513)
#define IDI_HAND IDI_ERROR
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_WARNING MAKEINTRESOURCE(32515)
#define IDI_EXCLAMATION IDI_WARNING
#define IDI_INFORMATION MAKEINTRESOURCE(32516)
#define IDI_ASTERISK IDI_INFORMATION
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_HAND MAKEINTRESOURCE(32649)

// Image list creation flags and drawing styles.
#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLORDDB 0x00FE
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_MASK 0x0010
#define ILD_IMAGE 0x0020
#define ILD_BLEND25 0x0002
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x0004
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50

// ---------------------------------------------------------------------------------------------
// Object arguments. The object functions take any GDI object handle; this small carrier lets
// a font, brush, pen or bitmap handle be passed where the window system takes HGDIOBJ.
namespace zelmor {
struct AnyGdiObject {
  HGDIOBJ handle;
  AnyGdiObject(HGDIOBJ h) : handle(h) {}
  AnyGdiObject(HFONT h) : handle(reinterpret_cast<HGDIOBJ>(h)) {}
  AnyGdiObject(HBRUSH h) : handle(reinterpret_cast<HGDIOBJ>(h)) {}
  AnyGdiObject(HPEN h) : handle(reinterpret_cast<HGDIOBJ>(h)) {}
  AnyGdiObject(HBITMAP h) : handle(reinterpret_cast<HGDIOBJ>(h)) {}
  AnyGdiObject(std::nullptr_t) : handle(nullptr) {}
};
}  // namespace zelmor

// ---------------------------------------------------------------------------------------------
// Device contexts.

// A device context on the client area of a window, clipped to what of it is visible (cut by
// its ancestors, without its visible children). Release it with ReleaseDC. With no window, a
// DC of the screen that measures text and draws nowhere.
HDC GetDC(HWND hwnd);
// The same on the whole window rectangle, borders and scroll bars included.
HDC GetWindowDC(HWND hwnd);
// Releases a DC of GetDC or GetWindowDC; what was drawn is presented when the loop goes idle.
int ReleaseDC(HWND hwnd, HDC hdc);
// Takes the window's invalid area, sends WM_ERASEBKGND when erasing was asked for and answers
// a DC clipped to the invalid area. fErase tells whether the background is still to be erased.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A memory DC holding a 1 x 1 bitmap until another is selected; null for a compatible DC.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// The window a DC draws on, null for a memory DC.
HWND WindowFromDC(HDC hdc);

// Saved states: SaveDC answers the new depth (1 for the first save), 0 on failure. RestoreDC
// with a positive level returns to that save, with a negative one goes back that many saves.
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);

// Clipping, in logical coordinates. These answer the kind of region left (NULLREGION,
// SIMPLEREGION, COMPLEXREGION) or ERROR.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, LPRECT rect);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rect);

// Coordinates (MM_TEXT only): device = logical - window origin + viewport origin.
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin);
BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);
int GetDeviceCaps(HDC hdc, int index);

// ---------------------------------------------------------------------------------------------
// Objects.

// A stock object; they are never deleted (DeleteObject answers TRUE and keeps them).
HGDIOBJ GetStockObject(int index);
// Selects a font, brush, pen or bitmap (a bitmap only into a memory DC) and answers the
// object it replaces, or null on failure. An object that is deleted while selected stays in
// use by the DC until it is replaced.
HGDIOBJ SelectObject(HDC hdc, zelmor::AnyGdiObject object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
BOOL DeleteObject(zelmor::AnyGdiObject object);
// Copies the description of an object: LOGFONT for a font, BITMAP for a bitmap, LOGBRUSH for
// a brush, LOGPEN for a pen. With a null buffer answers the size needed; 0 on failure.
int GetObject(zelmor::AnyGdiObject object, int size, LPVOID out);
DWORD GetObjectType(zelmor::AnyGdiObject object);

// The classic colour scheme: COLOR_BTNFACE 192,192,192, COLOR_WINDOW white, COLOR_HIGHLIGHT
// 0,0,128, COLOR_GRAYTEXT 128,128,128 and so on; 0 for an unknown index.
DWORD GetSysColor(int index);
// A stock brush of a system colour, null for an unknown index.
HBRUSH GetSysColorBrush(int index);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
// PS_SOLID, PS_DOT, PS_DASH and PS_NULL; width in pixels (0 means 1).
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);

// ---------------------------------------------------------------------------------------------
// Fonts and text.

// Height: negative is the character (em) height in pixels, positive the cell height, 0 the
// default (-11). Weight, italic, underline, strike-out and face name are honoured; a face that
// is not installed is served by the nearest installed face of its kind.
HFONT CreateFontIndirect(const LOGFONT* logfont);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeout, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                 DWORD pitch_and_family, LPCSTR face);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
// TRANSPARENT or OPAQUE; answers the previous mode, 0 on failure.
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
// Fills the DC's solid colour (DC_BRUSH) and answers the old one.
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);

// count is in bytes; -1 (DrawText) means up to the terminating zero.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);
// Answers the height of the text drawn (or measured with DT_CALCRECT), 0 on failure.
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics);
int GetTextFace(HDC hdc, int size, LPSTR face);

// Calls proc for each installed family (face null) or for each style of one family. The
// well-known faces that fontconfig serves with a metric-compatible family ("Arial", "Times
// New Roman", "Courier New" with the Liberation fonts) are reported as families of their own.
// Answers the last value proc answered (0 when it stopped the enumeration).
int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC proc, LPARAM lparam);
int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM lparam);
int EnumFontFamiliesEx(HDC hdc, LPLOGFONT filter, FONTENUMPROC proc, LPARAM lparam, DWORD flags);

int MulDiv(int number, int numerator, int denominator);

// ---------------------------------------------------------------------------------------------
// Shapes. Lines and rectangles are crisp, one pixel wide unless the pen says otherwise.

// A brush value of COLOR_xxx + 1 stands for that system colour, as in window classes.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rect);
// Outline with the current pen, interior with the current brush; right and bottom exclusive.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
// A line from the current position up to, not including, (x, y), which becomes current.
BOOL LineTo(HDC hdc, int x, int y);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags);
// A dotted one-pixel rectangle that inverts what it covers: drawing it twice restores.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// CLR_INVALID outside the DC's clip region.
COLORREF GetPixel(HDC hdc, int x, int y);

// ---------------------------------------------------------------------------------------------
// Bitmaps and icons.

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// A 32-bit bitmap; bits (may be null) are rows of 0x00RRGGBB from the top.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
// SRCCOPY, PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS (src may be null for those
// that do not read it).
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop);

// Bitmap resource id of the program (zelmor::find_resource(ZELMOR_RT_BITMAP, id)).
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
// An .ico resource with all its images (ZELMOR_RT_ICON_FILE), or a system icon with a null
// instance and an IDI_ value.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// IMAGE_BITMAP or IMAGE_ICON from the resources, or from a file path with LR_LOADFROMFILE.
void* LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
HICON CopyIcon(HICON icon);
// Draws the icon at 32 x 32 (SM_CXICON) from its image of that size on the device (48 pixels
// at 150 %), scaled from the nearest size when it has none.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// With a size of 0 and DI_DEFAULTSIZE the system size, with 0 alone the image's own size.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH background, UINT flags);
BOOL GetIconInfo(HICON icon, ICONINFO* info);

// ---------------------------------------------------------------------------------------------
// Image lists.

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Cuts the bitmap into images cx wide and appends them; a mask bitmap's non-black pixels
// become transparent (lists made with ILC_MASK). Answers the index of the first new image,
// -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same with the pixels of one colour made transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
#define ImageList_AddIcon(list, icon) ImageList_ReplaceIcon(list, -1, icon)
// -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);
#define ImageList_RemoveAll(list) ImageList_Remove(list, -1)
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg,
                      UINT style);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
// A list cut from a bitmap resource, with crMask transparent (CLR_NONE: none).
HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, LPCSTR name, int cx, int grow, COLORREF mask);

// ---------------------------------------------------------------------------------------------
// For the rest of the platform.
namespace zelmor {

// Installs the frame and background painting hooks of the window manager; calling it again
// does nothing. Hosts and tests call it once.
void install_gdi();

// Loads what the first text drawn needs: the font configuration, the text layout context and
// the default interface face, with its printable ASCII characters shaped and drawn. It touches
// no drawing object and no window, only the text libraries' own state, so a host may run it on
// another thread while it opens the display, as long as nothing draws text before it has
// returned.
void warm_up_text();

// Draws the text of a control (a static text, a button's caption, a label) as DrawText does,
// with the same format and answer. Enabled text is drawn in the DC's text colour. Disabled text
// has the classic embossed look: a copy in COLOR_BTNHIGHLIGHT one pixel right and down, and the
// text itself in COLOR_GRAYTEXT over it. The DC's text colour is left as it was.
int draw_control_text(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format, bool enabled);

// The pixel of a window's surface at a client point, CLR_INVALID outside the surface or for a
// stale window.
COLORREF surface_pixel(HWND hwnd, int client_x, int client_y);
// The same at a point of the window rectangle.
COLORREF surface_window_pixel(HWND hwnd, int window_x, int window_y);

// The icon's image closest to size pixels, as non-premultiplied 0xAARRGGBB rows from the top.
bool icon_image(HICON icon, int size, std::vector<std::uint32_t>* argb, int* width, int* height);
// The sizes of the images an icon holds, smallest first.
std::vector<int> icon_sizes(HICON icon);

}  // namespace zelmor
