// Integer types, handles and plain structures of the platform's programming interface.
//
// The sizes are part of the interface: code written against it stores pointers in LPARAM,
// copies LOGFONT as 60 bytes and SYSTEMTIME as 16, so each size is checked below.
#pragma once

#include <cstddef>
#include <cstdint>

// Defines the vocabulary of the platform's interface: fixed-width integers, pointer-size message
// parameters, opaque handles and plain structures, with macros that pack two halves into one value
// and take them apart again. The packing macros mask each half first, so high bits of one cannot
// spill into the other. The static assertions at the end stop the build when a checked size
// changes.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// Fixed at 32 bits, because unsigned long is 64 bits wide on 64-bit Unix systems.
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t UINT;
typedef int INT;
typedef char CHAR;
typedef char TCHAR;
typedef short SHORT;
typedef unsigned short USHORT;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::uintptr_t DWORD_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t INT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD COLORREF;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are opaque values that the platform checks on every call; they are never
// pointers to anything a caller can reach.
#define ZELMOR_DECLARE_HANDLE(name) \
  struct name##__;                  \
  typedef struct name##__* name
// Each handle points to its own incomplete struct, so passing an HDC where an HWND is expected
// does not compile.
ZELMOR_DECLARE_HANDLE(HWND);
ZELMOR_DECLARE_HANDLE(HDC);
ZELMOR_DECLARE_HANDLE(HGDIOBJ);
ZELMOR_DECLARE_HANDLE(HFONT);
ZELMOR_DECLARE_HANDLE(HBITMAP);
ZELMOR_DECLARE_HANDLE(HBRUSH);
ZELMOR_DECLARE_HANDLE(HPEN);
ZELMOR_DECLARE_HANDLE(HRGN);
ZELMOR_DECLARE_HANDLE(HICON);
ZELMOR_DECLARE_HANDLE(HINSTANCE);
ZELMOR_DECLARE_HANDLE(HMENU);
ZELMOR_DECLARE_HANDLE(HIMAGELIST);
ZELMOR_DECLARE_HANDLE(HTREEITEM);
// The same type as HICON, so the compiler does not tell cursors and icons apart.
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;

#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a)&0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b)&0xff))) << 8))
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a)&0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b)&0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l)&0xffff))
#define HIWORD(l) ((WORD)(((DWORD_PTR)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w)&0xff))
#define HIBYTE(w) ((BYTE)(((DWORD_PTR)(w) >> 8) & 0xff))
// The DWORD cast prevents sign extension: MAKELONG(0, 0x8000) is a negative LONG, and widened
// directly it would set the upper 32 bits of a 64-bit parameter.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short restores the sign, as coordinates can be negative: a low word of 0xFFFF gives
// -1, where LOWORD alone gives 65535.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))

// Red is the lowest byte: RGB(1, 2, 3) is 0x00030201. The top byte stays 0, so no colour made here
// equals CLR_NONE or CLR_DEFAULT.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u
// Equal to CLR_NONE, so a value alone cannot tell the two apart.
#define CLR_INVALID 0xFFFFFFFFu

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;

struct SIZE {
  LONG cx;
  LONG cy;
};
typedef SIZE* LPSIZE;

#define LF_FACESIZE 32
// Five LONGs, eight BYTEs and the 32-byte name make 20 + 8 + 32 = 60 bytes without padding; adding
// or widening a field breaks the size check below.
struct LOGFONT {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONT LOGFONTA;
typedef LOGFONT* LPLOGFONT;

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
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
typedef NMHDR* LPNMHDR;

// The order is cy, cx, y, x, so positional initialisers must give the height before the width and
// y before x.
struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(UINT) == 4, "32-bit integers");
static_assert(sizeof(WORD) == 2 && sizeof(BYTE) == 1, "16- and 8-bit integers");
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*), "pointer-size parameters");
static_assert(sizeof(LRESULT) == sizeof(void*) && sizeof(DWORD_PTR) == sizeof(void*), "pointer-size results");
static_assert(sizeof(COLORREF) == 4, "COLORREF is 32 bits");
static_assert(sizeof(LOGFONT) == 60, "LOGFONT is the 60-byte form with 8-bit characters");
static_assert(sizeof(SYSTEMTIME) == 16, "SYSTEMTIME is 16 bytes");
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8 && sizeof(SIZE) == 8, "geometry structures");
