#include "platform/classlib/filedialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/classlib/shell_folders.h"
#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/listbox.h"
#include "platform/controls/static.h"

namespace zelmor {

namespace {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

// The pairs of a NUL-separated filter list; a description without patterns ends the list.
std::vector<FileFilter> read_filters(const char* list) {
  std::vector<FileFilter> filters;
  for (const char* p = list; p && *p;) {
    std::string description = p;
    p += description.size() + 1;
    if (!*p) break;
    std::string patterns = p;
    p += patterns.size() + 1;
    filters.push_back({description, shell::split_patterns(patterns)});
  }
  return filters;
}

std::string window_text(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  GetWindowText(hwnd, text.data(), length + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Where the extension of the last component of path starts (after its dot), or npos. A dot
// that starts the name does not begin an extension.
size_t extension_start(const std::string& path) {
  size_t name = path.rfind('/');
  name = name == std::string::npos ? 0 : name + 1;
  size_t dot = path.rfind('.');
  return dot == std::string::npos || dot <= name ? std::string::npos : dot + 1;
}

DialogTemplate file_dialog_template(const std::string& caption, bool open) {
  DialogTemplate t = dialog_frame(caption, 280, 162);
  DialogItemTemplate list = dialog_item("ListBox", "", kFileDialogList,
                                        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 7, 25, 266, 90);
  list.ex_style = WS_EX_CLIENTEDGE;
  DialogItemTemplate name = dialog_item("Edit", "", kFileDialogName, ES_AUTOHSCROLL | WS_TABSTOP, 62, 122, 154, 12);
  name.ex_style = WS_EX_CLIENTEDGE;
  t.items = {
      dialog_item("Static", "Look &in:", kFileDialogFolderLabel, SS_LEFT, 7, 9, 44, 8),
      dialog_item("ComboBox", "", kFileDialogFolder, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 52, 7, 221, 120),
      list,
      dialog_item("Static", "File &name:", kFileDialogNameLabel, SS_LEFT, 7, 124, 52, 8),
      name,
      dialog_item("Static", "Files of &type:", kFileDialogTypeLabel, SS_LEFT, 7, 142, 52, 8),
      dialog_item("ComboBox", "", kFileDialogType, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 62, 140, 154, 80),
      dialog_item("Button", open ? "&Open" : "&Save", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 223, 121, 50, 14),
      dialog_item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 223, 139, 50, 14),
  };
  return t;
}

}  // namespace

// A folder is read a piece of this many entries at each turn of the message loop.
constexpr size_t kEntriesPerTurn = 4096;
constexpr UINT_PTR kReadingTimer = 1;

// One run of the dialog: what it shows and where it is. Its handlers change this state and
// the controls that show it.
struct FileDialogRun {
  explicit FileDialogRun(CFileDialog& d) : object(d) {}

  CFileDialog& object;
  HWND dialog = nullptr;
  std::string folder;              // the folder shown
  std::vector<std::string> chain;  // "Look in": the folder and its ancestors, root first
  std::vector<FileFilter> filters;
  size_t filter = 0;                              // the filter in use
  std::string typed_pattern;                      // a pattern the user typed, which overrides the filter
  std::vector<shell::FolderEntry> rows;           // the list's rows, with the real names; ".." is a folder row
  std::unique_ptr<shell::FolderReading> reading;  // the folder shown, while it is being read

  HWND item(int id) const { return GetDlgItem(dialog, id); }

  void init(HWND window);
  void create_hook_child();
  bool show_folder(const std::string& to);
  bool go_to(const std::string& to);
  void refill_list();
  void fill_folder_chain();
  void read_more();
  void show_rows(std::vector<shell::FolderEntry> listed);
  const shell::FolderEntry* row_shown_as(const std::string& shown) const;
  std::string real_name(const std::string& shown) const;
  std::vector<std::string> patterns_in_use() const;
  int selected_row() const;
  void open_row(int row);
  void row_selected();
  void filter_chosen();
  void folder_chosen();
  void confirm();
  bool acceptable(const std::string& path) const;
  void refuse();
  bool store(const std::string& path);
};

void FileDialogRun::init(HWND window) {
  dialog = window;
  OPENFILENAME& ofn = object.m_ofn;
  filters = read_filters(ofn.lpstrFilter);
  filter = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
  if (filter >= filters.size()) filter = 0;
  HWND types = item(kFileDialogType);
  for (const FileFilter& f : filters)
    SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
  SendMessage(types, CB_SETCURSEL, filters.empty() ? static_cast<WPARAM>(-1) : filter, 0);
  EnableWindow(types, !filters.empty());

  // The initial file name may carry its folder; that folder wins over the initial one.
  std::string here = shell::working_folder();
  std::string start = here;
  if (ofn.lpstrInitialDir && shell::is_folder(shell::absolute_path(here, ofn.lpstrInitialDir))) {
    start = shell::absolute_path(here, ofn.lpstrInitialDir);
  }
  std::string name = ofn.lpstrFile ? ofn.lpstrFile : "";
  if (!name.empty()) {
    std::string full = shell::absolute_path(start, name);
    if (shell::is_folder(full)) {
      start = full;
      name.clear();
    } else if (name.find('/') != std::string::npos && shell::is_folder(shell::parent_folder(full))) {
      start = shell::parent_folder(full);
      name = shell::last_component(full);
    }
  }
  folder = start;
  refill_list();
  SetWindowText(item(kFileDialogName), shell::shown_name(name).c_str());
  create_hook_child();
  if (!IsWindow(dialog)) return;
  object.OnInitDone();
  if (!IsWindow(dialog)) return;
  SetFocus(item(kFileDialogName));
  SendMessage(item(kFileDialogName), EM_SETSEL, 0, -1);
}

// The object's own window: an invisible child of the visible dialog.
void FileDialogRun::create_hook_child() {
  DialogTemplate hook;
  hook.style = WS_CHILD;
  object.CreateThroughObject([&] { return CreateDialogIndirectParam(nullptr, &hook, dialog, nullptr, 0); });
}

// Shows the folder to and starts reading it; false, with nothing changed, when it cannot be
// read (it is gone, not readable, or its path runs through too many links).
bool FileDialogRun::show_folder(const std::string& to) {
  auto next = std::make_unique<shell::FolderReading>(to, true, patterns_in_use());
  if (!next->readable()) return false;
  // A row selected in another folder is not carried over, even when this one has a namesake.
  if (to != folder) SendMessage(item(kFileDialogList), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  folder = to;
  fill_folder_chain();
  reading = std::move(next);
  KillTimer(dialog, kReadingTimer);
  read_more();
  return true;
}

// The user opens a folder. One that cannot be read leaves the dialog where it is, with a beep,
// and the folder shown is read again, so that a row whose folder went away goes too.
bool FileDialogRun::go_to(const std::string& to) {
  if (show_folder(to)) return true;
  MessageBeep(0);
  refill_list();
  return false;
}

// Reads the folder shown again; when it went away meanwhile, its nearest ancestor that can be
// read is shown instead.
void FileDialogRun::refill_list() {
  for (std::string p = folder;; p = shell::parent_folder(p)) {
    if (show_folder(p)) return;
    if (p == "/") break;
  }
  folder = "/";
  fill_folder_chain();
  reading.reset();
  show_rows({});
}

void FileDialogRun::fill_folder_chain() {
  chain.clear();
  for (std::string p = folder;; p = shell::parent_folder(p)) {
    chain.push_back(p);
    if (p == "/") break;
  }
  std::reverse(chain.begin(), chain.end());
  HWND folders = item(kFileDialogFolder);
  SendMessage(folders, CB_RESETCONTENT, 0, 0);
  for (const std::string& p : chain) {
    SendMessage(folders, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shell::shown_name(p).c_str()));
  }
  SendMessage(folders, CB_SETCURSEL, chain.size() - 1, 0);
}

// A big folder is read a piece at each turn of the loop, so that the user can go on acting
// (type a name, go up, cancel) meanwhile; its rows show, in order, once it is read whole.
void FileDialogRun::read_more() {
  if (!reading) return;
  if (!reading->read_some(kEntriesPerTurn)) {
    if (rows.size() != (folder == "/" ? 0u : 1u)) show_rows({});
    SetTimer(dialog, kReadingTimer, 0, nullptr);
    return;
  }
  KillTimer(dialog, kReadingTimer);
  show_rows(reading->sorted_entries());
  reading.reset();
}

std::vector<std::string> FileDialogRun::patterns_in_use() const {
  if (!typed_pattern.empty()) return shell::split_patterns(typed_pattern);
  if (!filters.empty()) return filters[filter].patterns;
  return {"*"};
}

// The rows: ".." unless the folder is the root, then the entries listed. The list shows each
// name legibly; the selected row stays selected when it is still there.
void FileDialogRun::show_rows(std::vector<shell::FolderEntry> listed) {
  int selected = selected_row();
  std::string kept = selected >= 0 ? rows[static_cast<size_t>(selected)].name : std::string();
  rows.clear();
  if (folder != "/") rows.push_back({"..", true});
  rows.insert(rows.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
  HWND list = item(kFileDialogList);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const shell::FolderEntry& row = rows[i];
    std::string text = shell::shown_name(row.name);
    if (row.is_folder && row.name != "..") text += "/";
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (!kept.empty() && row.name == kept) SendMessage(list, LB_SETCURSEL, i, 0);
  }
}

// The row that the name field shows, the selected row first: shown names differ from the real
// ones when those are not UTF-8. Null when no row is shown so.
const shell::FolderEntry* FileDialogRun::row_shown_as(const std::string& shown) const {
  int selected = selected_row();
  if (selected >= 0 && shell::shown_name(rows[static_cast<size_t>(selected)].name) == shown) {
    return &rows[static_cast<size_t>(selected)];
  }
  for (const shell::FolderEntry& row : rows) {
    if (row.name != ".." && shell::shown_name(row.name) == shown) return &row;
  }
  return nullptr;
}

// The real name of the row that the name field shows; any other text is taken as it is.
std::string FileDialogRun::real_name(const std::string& shown) const {
  const shell::FolderEntry* row = row_shown_as(shown);
  return row ? row->name : shown;
}

int FileDialogRun::selected_row() const {
  auto row = static_cast<int>(SendMessage(item(kFileDialogList), LB_GETCURSEL, 0, 0));
  return row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
}

void FileDialogRun::open_row(int row) {
  if (row < 0) return;
  // A copy: opening a folder refills rows.
  const shell::FolderEntry entry = rows[static_cast<size_t>(row)];
  if (!entry.is_folder) {
    SetWindowText(item(kFileDialogName), shell::shown_name(entry.name).c_str());
    confirm();
  } else if (entry.name == "..") {
    go_to(shell::parent_folder(folder));
  } else {
    go_to(shell::join_path(folder, entry.name));
  }
}

void FileDialogRun::row_selected() {
  int row = selected_row();
  if (row >= 0 && !rows[static_cast<size_t>(row)].is_folder) {
    SetWindowText(item(kFileDialogName), shell::shown_name(rows[static_cast<size_t>(row)].name).c_str());
  }
}

void FileDialogRun::filter_chosen() {
  auto chosen = static_cast<int>(SendMessage(item(kFileDialogType), CB_GETCURSEL, 0, 0));
  if (chosen < 0 || static_cast<size_t>(chosen) >= filters.size()) return;
  filter = static_cast<size_t>(chosen);
  typed_pattern.clear();
  refill_list();
}

void FileDialogRun::folder_chosen() {
  HWND folders = item(kFileDialogFolder);
  auto chosen = static_cast<int>(SendMessage(folders, CB_GETCURSEL, 0, 0));
  if (chosen < 0 || static_cast<size_t>(chosen) >= chain.size()) return;
  go_to(chain[static_cast<size_t>(chosen)]);
}

// The confirm button, Enter, or a double click on a file.
void FileDialogRun::confirm() {
  int row = selected_row();
  bool list_has_focus = GetFocus() == item(kFileDialogList);
  if (list_has_focus && row >= 0 && rows[static_cast<size_t>(row)].is_folder) return open_row(row);
  // Blanks around a typed name are dropped, unless the text as it stands names a row: names
  // may begin or end with blanks.
  std::string exact = window_text(item(kFileDialogName));
  std::string text = row_shown_as(exact) ? exact : trimmed(exact);
  if (text.empty()) {
    if (row >= 0 && rows[static_cast<size_t>(row)].is_folder) open_row(row);
    return;
  }
  if (shell::has_wildcards(text)) {
    typed_pattern = text;
    return refill_list();
  }
  std::string path = shell::absolute_path(folder, real_name(text));
  if (shell::is_folder(path)) {
    if (!show_folder(path)) {
      refill_list();
      return refuse();
    }
    SetWindowText(item(kFileDialogName), "");
    return;
  }
  const char* def_ext = object.m_ofn.lpstrDefExt;
  if (def_ext && *def_ext && extension_start(path) == std::string::npos && !shell::is_file(path)) {
    path += std::string(".") + def_ext;
  }
  if (!acceptable(path)) return refuse();
  EndDialog(dialog, store(path) ? IDOK : IDCANCEL);
}

bool FileDialogRun::acceptable(const std::string& path) const {
  DWORD flags = object.m_ofn.Flags;
  if ((flags & OFN_FILEMUSTEXIST) && !shell::is_file(path)) return false;
  if ((flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST)) && !shell::is_folder(shell::parent_folder(path))) return false;
  return !shell::is_folder(path);
}

void FileDialogRun::refuse() {
  MessageBeep(0);
  HWND name = item(kFileDialogName);
  SetFocus(name);
  SendMessage(name, EM_SETSEL, 0, -1);
}

// Writes the choice into the caller's structure; false when the path does not fit.
bool FileDialogRun::store(const std::string& path) {
  OPENFILENAME& ofn = object.m_ofn;
  if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile || path.size() > 0xFFFF) return false;
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  size_t name = path.rfind('/') + 1;
  size_t ext = extension_start(path);
  ofn.nFileOffset = static_cast<WORD>(name);
  ofn.nFileExtension = static_cast<WORD>(ext == std::string::npos ? path.size() : ext);
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    std::string title = path.substr(name);
    if (title.size() < ofn.nMaxFileTitle) std::memcpy(ofn.lpstrFileTitle, title.c_str(), title.size() + 1);
    else ofn.lpstrFileTitle[0] = '\0';
  }
  if (!filters.empty()) ofn.nFilterIndex = static_cast<DWORD>(filter + 1);
  return true;
}

namespace {

FileDialogRun* run_of(HWND dialog) { return reinterpret_cast<FileDialogRun*>(GetWindowLongPtr(dialog, DWLP_USER)); }

void on_command(FileDialogRun& run, int id, int code) {
  switch (id) {
    case IDOK: return run.confirm();
    case IDCANCEL: EndDialog(run.dialog, IDCANCEL); return;
    case kFileDialogList:
      if (code == LBN_DBLCLK) run.open_row(run.selected_row());
      else if (code == LBN_SELCHANGE) run.row_selected();
      return;
    case kFileDialogType:
      if (code == CBN_SELCHANGE) run.filter_chosen();
      return;
    case kFileDialogFolder:
      if (code == CBN_SELCHANGE) run.folder_chosen();
      return;
    default: return;
  }
}

INT_PTR file_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* run = reinterpret_cast<FileDialogRun*>(lparam);
    SetWindowLongPtr(dialog, DWLP_USER, lparam);
    run->init(dialog);
    return FALSE;  // the file name field has the focus
  }
  FileDialogRun* run = run_of(dialog);
  if (!run) return FALSE;
  switch (message) {
    case WM_COMMAND: on_command(*run, LOWORD(wparam), HIWORD(wparam)); return TRUE;
    case WM_TIMER:
      if (wparam == kReadingTimer) run->read_more();
      return TRUE;
    case CDM_SETCONTROLTEXT:
      SetDlgItemText(dialog, static_cast<int>(wparam), reinterpret_cast<LPCSTR>(lparam));
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

}  // namespace zelmor

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD)
    : m_bOpenFileDialog(bOpenFileDialog) {
  m_pParentWnd = pParentWnd;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  if (lpszFileName) std::snprintf(m_szFileName, sizeof m_szFileName, "%s", lpszFileName);
  if (lpszDefExt) {
    m_strDefExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_strDefExt.c_str();
  }
  if (lpszFilter) {
    // "a|b|c|d||" becomes "a\0b\0c\0d\0\0": the texts, each ended, and one more NUL.
    m_strFilter = lpszFilter;
    std::replace(m_strFilter.begin(), m_strFilter.end(), '|', '\0');
    m_strFilter.push_back('\0');
    m_strFilter.push_back('\0');
    m_ofn.lpstrFilter = m_strFilter.c_str();
  }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  zelmor::FileDialogRun run(*this);
  std::string caption = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : m_bOpenFileDialog ? "Open" : "Save As";
  zelmor::DialogTemplate t = zelmor::file_dialog_template(caption, m_bOpenFileDialog != FALSE);
  // The owner is resolved as for every modal dialog: the given window's top-level ancestor, or
  // the program's active window.
  HWND given = m_ofn.hwndOwner ? m_ofn.hwndOwner : m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  HWND owner = zelmor::resolve_modal_owner(given, zelmor::default_modal_owner(this));
  m_pRun = &run;
  INT_PTR result =
      DialogBoxIndirectParam(nullptr, &t, owner, &zelmor::file_dialog_proc, reinterpret_cast<LPARAM>(&run));
  m_pRun = nullptr;
  return result == IDOK ? IDOK : IDCANCEL;
}

void CFileDialog::OnInitDone() {}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : ""); }

CString CFileDialog::GetFileName() const {
  std::string path = GetPathName().str();
  size_t slash = path.rfind('/');
  return CString(slash == std::string::npos ? path : path.substr(slash + 1));
}

CString CFileDialog::GetFileExt() const {
  std::string name = GetFileName().str();
  size_t ext = zelmor::extension_start(name);
  return CString(ext == std::string::npos ? std::string() : name.substr(ext));
}

CString CFileDialog::GetFileTitle() const {
  std::string name = GetFileName().str();
  size_t ext = zelmor::extension_start(name);
  return CString(ext == std::string::npos ? name : name.substr(0, ext - 1));
}

CString CFileDialog::GetFolderPath() const {
  if (m_pRun) return CString(m_pRun->folder);
  std::string path = GetPathName().str();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return CString();
  return CString(slash == 0 ? std::string("/") : path.substr(0, slash));
}
