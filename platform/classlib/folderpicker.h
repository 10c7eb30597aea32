// The shell's folder picker: a modal dialog that walks the real folders and answers the one
// the user confirms, as an item list (an opaque block of the shell allocator holding the path).
//
// What the user sees: the title text, the folder shown (its full path), a list of that folder's
// subfolders in name order ignoring case (hidden ones, starting with '.', left out) with ".."
// first unless the folder is the picker's root, and OK and Cancel. A double click on a row, or
// Enter while the list has the focus, opens it (".." goes up). OK confirms the selected row's
// folder, or the folder shown when no subfolder is selected.
//
// It starts in the root given (pidlRoot), else in the working directory; the callback may move
// it with BFFM_SETSELECTION when it gets BFFM_INITIALIZED. Paths are UTF-8.
//
// Names that are not valid UTF-8 are shown with U+FFFD for each stray byte and answered with
// their real bytes. A folder that cannot be read (no permission, removed meanwhile, a path
// through too many links) is not entered, and one that went away is not answered by OK: a beep,
// and the folder shown is read again, or its nearest ancestor within the root when it went
// away too. A link that leads nowhere is no folder and is not listed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/window/window.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

typedef std::int32_t HRESULT;
typedef std::uint32_t ULONG;
typedef std::size_t SIZE_T;
#ifndef S_OK
#define S_OK static_cast<HRESULT>(0)
#define E_INVALIDARG static_cast<HRESULT>(0x80070057)
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#endif
#ifndef CALLBACK
#define CALLBACK
#endif

// An item list: one path, allocated by the shell allocator and freed with its Free.
struct ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

// The shell allocator. It lives as long as the program; Release does not end it.
struct IMalloc {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // A block of size bytes, or null.
  virtual void* Alloc(SIZE_T size) = 0;
  virtual void* Realloc(void* block, SIZE_T size) = 0;
  // Frees a block of this allocator, such as an item list; null does nothing.
  virtual void Free(void* block) = 0;

 protected:
  ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;

// Called by the picker: BFFM_INITIALIZED once it is set up (lParam 0). lpData is BROWSEINFO's
// lParam. Answers 0.
typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT message, LPARAM lParam, LPARAM lpData);

#define BFFM_INITIALIZED 1
// Sent to the picker: wParam TRUE with lParam a path (LPCSTR), FALSE with lParam an item list.
// Opens that folder when it exists and lies within the root; otherwise nothing changes.
#define BFFM_SETSELECTIONA (WM_USER + 102)
#define BFFM_SETSELECTION BFFM_SETSELECTIONA

// The controls of the picker.
enum : int {
  kFolderPickerList = 0x3741,   // the folder's subfolders (list box)
  kFolderPickerTitle = 0x3742,  // BROWSEINFO's title
  kFolderPickerPath = 0x3743,   // the full path of the folder shown
};

// Every folder the picker shows is a file-system folder, so this flag is always met.
#define BIF_RETURNONLYFSDIRS 0x0001

struct BROWSEINFO {
  HWND hwndOwner = nullptr;          // its top-level window is disabled while the picker runs
  LPCITEMIDLIST pidlRoot = nullptr;  // the highest folder the user may reach; null: "/"
  LPSTR pszDisplayName = nullptr;    // on OK, when given: the chosen folder's name (MAX_PATH bytes)
  LPCSTR lpszTitle = nullptr;        // the text above the list
  UINT ulFlags = 0;                  // BIF_ flags
  BFFCALLBACK lpfn = nullptr;
  LPARAM lParam = 0;  // handed to lpfn as lpData
  int iImage = 0;     // not used
};
typedef BROWSEINFO* LPBROWSEINFO;

// Runs the picker modally. Answers the chosen folder as an item list that the caller frees with
// the shell allocator, or null when the user cancelled (or bi is null).
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO bi);
// Copies the item list's path into path, a buffer of MAX_PATH bytes. FALSE, with path empty,
// for a null list or a path that does not fit; the buffer is never overrun.
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path);
// The shell allocator into *out: S_OK, or E_INVALIDARG for a null out.
HRESULT SHGetMalloc(LPMALLOC* out);
