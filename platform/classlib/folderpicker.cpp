#include "platform/classlib/folderpicker.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/classlib/dialog.h"
#include "platform/classlib/shell_folders.h"
#include "platform/controls/button.h"
#include "platform/controls/dialog.h"
#include "platform/controls/listbox.h"
#include "platform/controls/static.h"

namespace zelmor {

namespace {

// The shell allocator: plain heap blocks. It has no state, so it needs no counting; AddRef and
// Release answer a count that never reaches zero.
struct ShellAllocator final : IMalloc {
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  void* Alloc(SIZE_T size) override { return std::malloc(size ? size : 1); }
  void* Realloc(void* block, SIZE_T size) override { return std::realloc(block, size ? size : 1); }
  void Free(void* block) override { std::free(block); }
};

ShellAllocator& shell_allocator() {
  static ShellAllocator allocator;
  return allocator;
}

// An item list's block holds its path, NUL-terminated.
LPITEMIDLIST make_item_list(const std::string& path) {
  void* block = shell_allocator().Alloc(path.size() + 1);
  if (!block) return nullptr;
  std::memcpy(block, path.c_str(), path.size() + 1);
  return static_cast<LPITEMIDLIST>(block);
}

const char* path_of(LPCITEMIDLIST list) { return reinterpret_cast<const char*>(list); }

// Copies text into a buffer of size bytes, cut at a character boundary when it does not fit.
void copy_cut(char* buffer, size_t size, const std::string& text) {
  size_t length = std::min(text.size(), size - 1);
  while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

// One run of the picker: where it is and what it shows.
struct PickerRun {
  explicit PickerRun(BROWSEINFO& bi) : info(bi) {}
  BROWSEINFO& info;
  HWND dialog = nullptr;
  std::string root;                      // the highest folder the user may reach
  std::string folder;                    // the folder shown
  std::string choice;                    // set by OK
  std::vector<shell::FolderEntry> rows;  // ".." is a folder row

  HWND item(int id) const { return GetDlgItem(dialog, id); }

  // Shows the folder to; false, with nothing changed, when it cannot be read (it is gone, not
  // readable, or its path runs through too many links). Names show legibly (see shown_name).
  bool show_folder(const std::string& to) {
    shell::FolderReading reading(to, false, {});
    if (!reading.readable()) return false;
    reading.read_some(SIZE_MAX);
    show_rows(to, reading.sorted_entries());
    return true;
  }
  void show_rows(const std::string& to, std::vector<shell::FolderEntry> listed) {
    folder = to;
    SetWindowText(item(kFolderPickerPath), shell::shown_name(folder).c_str());
    rows.clear();
    if (folder != root) rows.push_back({"..", true});
    rows.insert(rows.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
    HWND list = item(kFolderPickerList);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const shell::FolderEntry& row : rows) {
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shell::shown_name(row.name).c_str()));
    }
  }
  // Shows from, or when it cannot be read, its nearest ancestor within the root that can.
  void show_nearest(const std::string& from) {
    for (std::string p = from;; p = shell::parent_folder(p)) {
      if (show_folder(p)) return;
      if (p == root || !shell::is_within(p, root)) break;
    }
    show_rows(root, {});
  }
  // A folder that cannot be opened or chosen (it went away, or may not be read): a beep, and
  // the folder shown is read again, so that its vanished rows go.
  void refuse() {
    MessageBeep(0);
    show_nearest(folder);
  }
  // The folder a row stands for.
  std::string row_folder(int row) const {
    const std::string& name = rows[static_cast<size_t>(row)].name;
    return name == ".." ? shell::parent_folder(folder) : shell::join_path(folder, name);
  }
  int selected_row() const {
    auto row = static_cast<int>(SendMessage(item(kFolderPickerList), LB_GETCURSEL, 0, 0));
    return row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
  }
  void open_row(int row) {
    if (row >= 0 && !show_folder(row_folder(row))) refuse();
  }
  void set_selection(bool is_path, LPARAM lparam) {
    const char* given =
        is_path ? reinterpret_cast<const char*>(lparam) : path_of(reinterpret_cast<LPCITEMIDLIST>(lparam));
    if (!given || !*given) return;
    std::string path = shell::absolute_path(folder, given);
    if (shell::is_folder(path) && shell::is_within(path, root)) show_folder(path);
  }
  // OK, or Enter: Enter in the list opens the selected row instead.
  void confirm() {
    int row = selected_row();
    if (row >= 0 && GetFocus() == item(kFolderPickerList)) return open_row(row);
    choice = row >= 0 && rows[static_cast<size_t>(row)].name != ".." ? row_folder(row) : folder;
    if (!shell::is_folder(choice)) return refuse();
    EndDialog(dialog, IDOK);
  }
};

void init_picker(PickerRun& run, HWND dialog) {
  run.dialog = dialog;
  SetWindowText(run.item(kFolderPickerTitle), run.info.lpszTitle ? run.info.lpszTitle : "");
  std::string start = shell::working_folder();
  if (!shell::is_within(start, run.root)) start = run.root;
  run.show_nearest(start);
  SetFocus(run.item(kFolderPickerList));
  if (run.info.lpfn) run.info.lpfn(dialog, BFFM_INITIALIZED, 0, run.info.lParam);
}

INT_PTR folder_picker_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lparam);
    init_picker(*reinterpret_cast<PickerRun*>(lparam), dialog);
    return FALSE;  // the list has the focus
  }
  auto* run = reinterpret_cast<PickerRun*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (!run) return FALSE;
  switch (message) {
    case BFFM_SETSELECTION: run->set_selection(wparam != 0, lparam); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) run->confirm();
      else if (LOWORD(wparam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      else if (LOWORD(wparam) == kFolderPickerList && HIWORD(wparam) == LBN_DBLCLK) run->open_row(run->selected_row());
      return TRUE;
    default: return FALSE;
  }
}

DialogTemplate folder_picker_template() {
  DialogTemplate t = dialog_frame("Browse for Folder", 220, 187);
  DialogItemTemplate list = dialog_item("ListBox", "", kFolderPickerList,
                                        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 7, 42, 206, 118);
  list.ex_style = WS_EX_CLIENTEDGE;
  t.items = {
      dialog_item("Static", "", kFolderPickerTitle, SS_LEFT | SS_NOPREFIX, 7, 7, 206, 20),
      dialog_item("Static", "", kFolderPickerPath, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 7, 30, 206, 8),
      list,
      dialog_item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 109, 166, 50, 14),
      dialog_item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 163, 166, 50, 14),
  };
  return t;
}

}  // namespace

}  // namespace zelmor

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO bi) {
  if (!bi) return nullptr;
  zelmor::PickerRun run(*bi);
  run.root = "/";
  if (bi->pidlRoot && zelmor::shell::is_folder(zelmor::path_of(bi->pidlRoot))) {
    run.root = zelmor::shell::absolute_path("/", zelmor::path_of(bi->pidlRoot));
  }
  zelmor::DialogTemplate t = zelmor::folder_picker_template();
  HWND owner = zelmor::resolve_modal_owner(bi->hwndOwner, zelmor::default_modal_owner(nullptr));
  INT_PTR result =
      DialogBoxIndirectParam(nullptr, &t, owner, &zelmor::folder_picker_proc, reinterpret_cast<LPARAM>(&run));
  if (result != IDOK) return nullptr;
  if (bi->pszDisplayName) zelmor::copy_cut(bi->pszDisplayName, MAX_PATH, zelmor::shell::last_component(run.choice));
  return zelmor::make_item_list(run.choice);
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path) {
  if (!path) return FALSE;
  path[0] = '\0';
  if (!list) return FALSE;
  size_t length = std::strlen(zelmor::path_of(list));
  if (length + 1 > MAX_PATH) return FALSE;
  std::memcpy(path, zelmor::path_of(list), length + 1);
  return TRUE;
}

HRESULT SHGetMalloc(LPMALLOC* out) {
  if (!out) return E_INVALIDARG;
  *out = &zelmor::shell_allocator();
  return S_OK;
}
