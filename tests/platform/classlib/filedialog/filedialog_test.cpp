// The file dialog and the folder picker, run modally on the headless host over a real folder
// tree made for each test.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/filedialog.h"
#include "platform/classlib/folderpicker.h"
#include "platform/classlib/shell_folders.h"
#include "platform/controls/combobox.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/listbox.h"
#include "platform/host/headless/headless_host.h"

namespace fs = std::filesystem;

namespace {

const std::string kUnicodeName =
    "\xC3\x9Cn\xC3\xAF"
    "c\xC3\xB8"
    "d\xC3\xA9.txt";  // "Ünïcødé.txt"
const char kFilter[] = "Text files (*.txt)|*.txt|All Files (*.*)|*.*||";

// A folder tree in a fresh temporary folder:
//   Alpha/  beta/  beta/deep/  beta/inner.txt  .hidden/  a.log  b.txt  C.TXT  notes  .secret  Ünïcødé.txt
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    char name[] = "/tmp/zelmor-filedialog-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = fs::canonical(name).string();
    for (const char* folder : {"Alpha", "beta", "beta/deep", ".hidden"}) fs::create_directory(root_ + "/" + folder);
    for (std::string file : {"beta/inner.txt", "a.log", "b.txt", "C.TXT", "notes", ".secret", kUnicodeName.c_str()}) {
      std::ofstream(root_ + "/" + file) << "x";
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  // Queues steps, each run the next time the dialog's loop waits, after the previous step's
  // input has been handled.
  void steps(const std::vector<std::function<void()>>& actions) {
    for (const auto& action : actions) host().when_idle(action);
  }
  zelmor::HeadlessHost& host() { return session_.host(); }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }

  zelmor::HeadlessSession session_;
  std::string root_;
};

// The visible dialog: the file dialog object's window is an invisible child of it.
HWND visible(const CFileDialog& dlg) { return ::GetParent(dlg.m_hWnd); }

std::vector<std::string> rows_of(HWND list) {
  std::vector<std::string> rows;
  auto count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string text(static_cast<size_t>(::SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    rows.push_back(text.c_str());
  }
  return rows;
}

std::string text_of(HWND hwnd) {
  char text[4096] = {};
  ::GetWindowText(hwnd, text, sizeof text);
  return text;
}

POINT row_centre(HWND list, const std::string& row) {
  std::vector<std::string> rows = rows_of(list);
  auto at = std::find(rows.begin(), rows.end(), row);
  EXPECT_NE(at, rows.end()) << "no row " << row;
  RECT r{};
  ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(at - rows.begin()), reinterpret_cast<LPARAM>(&r));
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void click_button(zelmor::HeadlessHost& host, HWND dialog, int id) {
  RECT r{};
  ::GetClientRect(::GetDlgItem(dialog, id), &r);
  host.click(::GetDlgItem(dialog, id), {r.right / 2, r.bottom / 2});
}

TEST_F(FileDialogTest, ListsFoldersThenTheFilesOfThePatternInUse) {
  struct Case {
    const char* filter;
    DWORD filter_index;
    std::vector<std::string> rows;
  };
  const std::vector<std::string> folders = {"..", "Alpha/", "beta/"};
  auto with = [&](std::vector<std::string> files) {
    std::vector<std::string> all = folders;
    all.insert(all.end(), files.begin(), files.end());
    return all;
  };
  const Case cases[] = {
      {kFilter, 1, with({"b.txt", "C.TXT", kUnicodeName})},
      {kFilter, 2, with({"a.log", "b.txt", "C.TXT", "notes", kUnicodeName})},
      {"Logs and notes|*.log; note?|All|*||", 0, with({"a.log", "notes"})},
      {nullptr, 0, with({"a.log", "b.txt", "C.TXT", "notes", kUnicodeName})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter ? c.filter : "no filter");
    CFileDialog dlg(TRUE, nullptr, root_.c_str(), OFN_HIDEREADONLY, c.filter);
    dlg.m_ofn.nFilterIndex = c.filter_index;
    steps({[&] {
      HWND d = visible(dlg);
      EXPECT_EQ(rows_of(::GetDlgItem(d, kFileDialogList)), c.rows);
      EXPECT_EQ(text_of(::GetDlgItem(d, kFileDialogFolder)), root_);
      click_button(host(), d, IDCANCEL);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST_F(FileDialogTest, FoldersOpenByDoubleClickAndEnterAndFiltersChangeTheList) {
  CFileDialog dlg(TRUE, nullptr, path("b.txt").c_str(), OFN_HIDEREADONLY, kFilter);
  HWND d = nullptr, list = nullptr;
  steps({
      [&] {
        d = visible(dlg);
        list = ::GetDlgItem(d, kFileDialogList);
        EXPECT_EQ(text_of(::GetDlgItem(d, kFileDialogName)), "b.txt");
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, kFileDialogName));
        host().double_click(list, row_centre(list, "beta/"));
      },
      [&] {
        EXPECT_EQ(rows_of(list), (std::vector<std::string>{"..", "deep/", "inner.txt"}));
        EXPECT_EQ(text_of(::GetDlgItem(d, kFileDialogFolder)), path("beta"));
        EXPECT_EQ(dlg.GetFolderPath(), path("beta").c_str());
        // A click selects "..", Enter in the list opens it.
        host().advance(1000).click(list, row_centre(list, "..")).key(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(text_of(::GetDlgItem(d, kFileDialogFolder)), root_);
        // The second filter, chosen from the keyboard, shows every file.
        HWND types = ::GetDlgItem(d, kFileDialogType);
        ::SetFocus(types);
        host().key(VK_DOWN);
      },
      [&] {
        EXPECT_EQ(rows_of(list).size(), 8u);
        // Going up from the folder list of ancestors.
        HWND folders = ::GetDlgItem(d, kFileDialogFolder);
        ::SetFocus(folders);
        host().key(VK_UP);
      },
      [&] {
        EXPECT_EQ(text_of(::GetDlgItem(d, kFileDialogFolder)), fs::path(root_).parent_path().string());
        click_button(host(), d, IDCANCEL);
      },
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Cancel leaves the structure as it was.
  EXPECT_EQ(dlg.GetPathName(), path("b.txt").c_str());
  EXPECT_EQ(dlg.m_ofn.nFilterIndex, 0u);
}

TEST_F(FileDialogTest, APickedFileAnswersItsPath) {
  struct Case {
    const char* name;
    std::function<void(zelmor::HeadlessHost&, HWND)> pick;
    std::string picked;
  };
  auto list_of = [](HWND d) { return ::GetDlgItem(d, kFileDialogList); };
  const Case cases[] = {
      {"click and OK",
       [&](zelmor::HeadlessHost& h, HWND d) {
         h.click(list_of(d), row_centre(list_of(d), "C.TXT"));
         click_button(h, d, IDOK);
       },
       "C.TXT"},
      {"double click",
       [&](zelmor::HeadlessHost& h, HWND d) { h.double_click(list_of(d), row_centre(list_of(d), kUnicodeName)); },
       kUnicodeName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = root_.c_str();
    steps({[&] { c.pick(host(), visible(dlg)); }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), path(c.picked).c_str());
    EXPECT_EQ(dlg.GetFileName(), c.picked.c_str());
    EXPECT_EQ(dlg.GetFolderPath(), root_.c_str());
    EXPECT_STREQ(dlg.m_ofn.lpstrFileTitle, c.picked.c_str());
    EXPECT_STREQ(dlg.m_ofn.lpstrFile + dlg.m_ofn.nFileOffset, c.picked.c_str());
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
  }
  CFileDialog named(TRUE, nullptr, path("beta/inner.txt").c_str());
  EXPECT_EQ(named.GetFileExt(), "txt");
  EXPECT_EQ(named.GetFileTitle(), "inner");
}

TEST_F(FileDialogTest, ATypedNameIsTakenAsTheFlagsAllow) {
  struct Case {
    std::string typed;
    DWORD flags;
    const char* def_ext;
    DWORD max_file;  // 0: the dialog's own buffer
    INT_PTR result;  // IDCANCEL: the dialog stayed open, or failed
    std::string picked;
  };
  const Case cases[] = {
      {"a.log", OFN_FILEMUSTEXIST, nullptr, 0, IDOK, "a.log"},
      {"  b.txt ", OFN_FILEMUSTEXIST, nullptr, 0, IDOK, "b.txt"},
      {kUnicodeName, OFN_FILEMUSTEXIST, nullptr, 0, IDOK, kUnicodeName},
      {"beta/../beta/inner.txt", OFN_FILEMUSTEXIST, nullptr, 0, IDOK, "beta/inner.txt"},
      {"missing.txt", OFN_FILEMUSTEXIST, nullptr, 0, IDCANCEL, ""},
      {"missing.txt", 0, nullptr, 0, IDOK, "missing.txt"},
      {"nowhere/x.txt", OFN_PATHMUSTEXIST, nullptr, 0, IDCANCEL, ""},
      {"new", 0, "txt", 0, IDOK, "new.txt"},
      {"notes", 0, "txt", 0, IDOK, "notes"},
      {"b.txt", 0, nullptr, 8, IDCANCEL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CFileDialog dlg(TRUE, c.def_ext, "start", c.flags, kFilter);
    dlg.m_ofn.lpstrInitialDir = root_.c_str();
    char small[8] = "small";
    if (c.max_file) {
      dlg.m_ofn.lpstrFile = small;
      dlg.m_ofn.nMaxFile = c.max_file;
    }
    // The name field has the focus with its text selected: typing replaces it.
    bool stays_open = c.result == IDCANCEL && !c.max_file;
    steps({[&] { host().type(c.typed).key(VK_RETURN); }});
    if (stays_open) steps({[&] { click_button(host(), visible(dlg), IDCANCEL); }});
    EXPECT_EQ(dlg.DoModal(), c.result);
    EXPECT_EQ(host().pending_actions(), 0u);
    if (c.result == IDOK) EXPECT_EQ(dlg.GetPathName(), path(c.picked).c_str());
    else EXPECT_EQ(dlg.GetPathName(), c.max_file ? "small" : "start");
  }
  // An absolute path is taken as it is.
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
  steps({[&] { host().type(path("beta/inner.txt")).key(VK_RETURN); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), path("beta/inner.txt").c_str());
}

TEST_F(FileDialogTest, ATypedFolderOpensItAndATypedPatternFiltersTheList) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
  dlg.m_ofn.lpstrInitialDir = root_.c_str();
  HWND d = nullptr;
  steps({
      [&] {
        d = visible(dlg);
        host().type("*.log;notes").key(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(rows_of(::GetDlgItem(d, kFileDialogList)),
                  (std::vector<std::string>{"..", "Alpha/", "beta/", "a.log", "notes"}));
        ::SendMessage(::GetDlgItem(d, kFileDialogName), EM_SETSEL, 0, -1);
        host().type("beta").key(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(text_of(::GetDlgItem(d, kFileDialogFolder)), path("beta"));
        EXPECT_EQ(text_of(::GetDlgItem(d, kFileDialogName)), "");
        click_button(host(), d, IDCANCEL);
      },
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Matching stays within the name's length times the pattern's, however many stars the pattern
// has: the patterns that made a backtracking matcher run for years on one long name finish
// at once. The alarm is a watchdog, no measure of speed: a run that would not end kills the
// test, failed, rather than leaving it hanging.
TEST(WildcardPattern, MatchesAsBeforeWithoutBacktrackingWithoutBound) {
  const std::string long_a(250, 'a');
  const struct {
    std::string name;
    std::string pattern;
    bool matches;
  } cases[] = {
      {"b.txt", "*.txt", true},
      {"C.TXT", "*.txt", true},  // letters ignore case
      {"notes", "note?", true},
      {"note", "note?", false},
      {kUnicodeName, "?n?c?d?.txt", true},  // '?' is one code point
      {kUnicodeName, "??n*", false},
      {"abc", "a*b*c", true},
      {"abc", "a**c", true},
      {"ab", "a*b*c", false},
      {"mississippi", "*sip*", true},
      {"mississippi", "m*iss*ppi", true},
      {"mississippi", "m*iss*ppx", false},
      {"", "*", true},
      {"", "?", false},
      {"noext", "*.*", true},
      {long_a, "*a*a*a*a*b", false},
      {long_a, "*a*a*a*a*a*a*a*a*a*a*a*a*b", false},
      {long_a + "b", "*a*a*a*a*a*a*a*a*a*a*a*a*b", true},
      {long_a, std::string(200, '*') + "b", false},
  };
  alarm(60);
  for (const auto& c : cases) {
    EXPECT_EQ(zelmor::shell::matches_pattern(c.name, c.pattern), c.matches)
        << c.pattern << " on " << c.name.substr(0, 20);
  }
  alarm(0);
}

// The user's way in: a pattern typed as the filter over a folder that holds one long name.
TEST_F(FileDialogTest, AStarryPatternOverALongNameListsAtOnce) {
  std::ofstream(path(std::string(250, 'a'))) << "x";
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
  dlg.m_ofn.lpstrInitialDir = root_.c_str();
  HWND d = nullptr;
  alarm(60);
  steps({
      [&] {
        d = visible(dlg);
        host().type("*a*a*a*a*a*a*a*a*a*a*b").key(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(rows_of(::GetDlgItem(d, kFileDialogList)), (std::vector<std::string>{"..", "Alpha/", "beta/"}));
        click_button(host(), d, IDCANCEL);
      },
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  alarm(0);
}

// The way the options list's file editor relabels the confirm button once the dialog is set up.
class RelabellingDialog : public CFileDialog {
 public:
  using CFileDialog::CFileDialog;
  HWND seen_parent = nullptr;

 protected:
  void OnInitDone() override {
    seen_parent = ::GetParent(m_hWnd);
    ::SendMessage(seen_parent, CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>("OK"));
  }
};

LRESULT owner_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::DefWindowProc(hwnd, message, wparam, lparam);
}

TEST_F(FileDialogTest, RunsModallyOverItsOwnerWithTheGivenTitleAndConfirmText) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &owner_proc;
  wc.lpszClassName = "FileDialogTestOwner";
  ::RegisterClass(&wc);
  HWND top = ::CreateWindowEx(0, "FileDialogTestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
  HWND child = ::CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, top, nullptr, nullptr, nullptr);
  ::SetFocus(child);
  RelabellingDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter,
                        CWnd::FromHandle(child));
  dlg.m_ofn.lpstrTitle = "Please specify a file";
  steps({[&] {
    HWND d = visible(dlg);
    EXPECT_EQ(dlg.seen_parent, d);
    EXPECT_EQ(text_of(::GetDlgItem(d, IDOK)), "OK");
    EXPECT_EQ(host().title_of(d), "Please specify a file");
    EXPECT_EQ(::GetParent(d), top);
    EXPECT_FALSE(::IsWindowEnabled(top));
    EXPECT_FALSE(::IsWindowVisible(dlg.m_hWnd));
    host().key(VK_ESCAPE);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_TRUE(::IsWindowEnabled(top));
  EXPECT_EQ(::GetFocus(), child);
  ::DestroyWindow(top);
}

// The dialog's '&' letters with Alt, and alone while the focus is on a button: the labels lead
// to their fields, and the confirm button's letter takes the typed name.
TEST_F(FileDialogTest, MnemonicsLeadToTheFieldsAndConfirm) {
  struct Case {
    BOOL open;
    UINT key;
    unsigned modifiers;
    int focus;  // the control that has the focus afterwards, or 0 when the dialog ended with OK
  };
  const Case cases[] = {
      {TRUE, 'I', zelmor::kAlt, kFileDialogFolder},
      {TRUE, 'N', zelmor::kAlt, kFileDialogName},
      {TRUE, 'T', zelmor::kAlt, kFileDialogType},
      {TRUE, 'N', zelmor::kNoModifiers, kFileDialogName},
      {TRUE, 'O', zelmor::kAlt, 0},
      {FALSE, 'S', zelmor::kAlt, 0},
      {FALSE, 'O', zelmor::kAlt, IDCANCEL},  // the save dialog has no Open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.open ? "open" : "save") << " key " << static_cast<char>(c.key)
                                    << (c.modifiers ? " with Alt" : ""));
    CFileDialog dlg(c.open, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
    dlg.m_ofn.lpstrInitialDir = root_.c_str();
    int focus = -1;
    steps({[&] {
      HWND d = visible(dlg);
      ::SetDlgItemText(d, kFileDialogName, "b.txt");
      ::SendMessage(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(d, IDCANCEL)), TRUE);
      host().key(c.key, c.modifiers);
    }});
    if (c.focus) {
      steps({[&] {
        focus = ::GetDlgCtrlID(::GetFocus());
        host().key(VK_ESCAPE);
      }});
    }
    INT_PTR result = dlg.DoModal();
    if (c.focus) {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_EQ(focus, c.focus);
    } else {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(dlg.GetPathName(), path("b.txt").c_str());
    }
  }
}

// ---- The folder picker -----------------------------------------------------------------------

int CALLBACK start_at(HWND hwnd, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED) ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
  return 0;
}

// Frees an item list with the shell allocator, as callers do.
void free_list(LPITEMIDLIST list) {
  LPMALLOC allocator = nullptr;
  ASSERT_TRUE(SUCCEEDED(SHGetMalloc(&allocator)));
  allocator->Free(list);
  allocator->Release();
}

// The picker that runs: the top-level window holding the focus.
HWND running_picker() { return ::GetAncestor(::GetFocus(), GA_ROOT); }

// Runs the picker from start, each action at the next wait of its loop; answers the chosen
// path, or "(none)" when it answered no list.
std::string pick_folder(zelmor::HeadlessHost& host, const std::string& start,
                        const std::vector<std::function<void(HWND)>>& actions, char* display_name = nullptr) {
  for (const auto& action : actions) host.when_idle([action] { action(running_picker()); });
  BROWSEINFO bi;
  bi.pszDisplayName = display_name;
  bi.lpszTitle = "Please specify a folder";
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = &start_at;
  bi.lParam = reinterpret_cast<LPARAM>(start.c_str());
  LPITEMIDLIST list = SHBrowseForFolder(&bi);
  EXPECT_EQ(host.pending_actions(), 0u);
  if (!list) return "(none)";
  char path[MAX_PATH];
  EXPECT_TRUE(SHGetPathFromIDList(list, path));
  free_list(list);
  return path;
}

TEST_F(FileDialogTest, TheFolderPickerWalksTheFoldersAndAnswersTheChosenOne) {
  auto list = [](HWND p) { return ::GetDlgItem(p, kFolderPickerList); };
  char name[MAX_PATH] = "unchanged";
  // It starts where the callback asked, shows the title, the path and the subfolders.
  std::string chosen =
      pick_folder(host(), root_,
                  {[&](HWND p) {
                     EXPECT_EQ(text_of(::GetDlgItem(p, kFolderPickerTitle)), "Please specify a folder");
                     EXPECT_EQ(text_of(::GetDlgItem(p, kFolderPickerPath)), root_);
                     EXPECT_EQ(rows_of(list(p)), (std::vector<std::string>{"..", "Alpha", "beta"}));
                     host().double_click(list(p), row_centre(list(p), "beta"));
                   },
                   [&](HWND p) {
                     EXPECT_EQ(rows_of(list(p)), (std::vector<std::string>{"..", "deep"}));
                     host().advance(1000).click(list(p), row_centre(list(p), "deep"));
                     click_button(host(), p, IDOK);
                   }},
                  name);
  EXPECT_EQ(chosen, path("beta/deep"));
  EXPECT_STREQ(name, "deep");

  // ".." goes up; OK without a selected subfolder answers the folder shown.
  chosen = pick_folder(host(), path("beta"),
                       {[&](HWND p) { host().advance(1000).click(list(p), row_centre(list(p), "..")).key(VK_RETURN); },
                        [&](HWND p) {
                          EXPECT_EQ(text_of(::GetDlgItem(p, kFolderPickerPath)), root_);
                          click_button(host(), p, IDOK);
                        }});
  EXPECT_EQ(chosen, root_);

  // Cancel answers no list and leaves the display name alone.
  std::strcpy(name, "unchanged");
  chosen = pick_folder(host(), root_, {[&](HWND p) { click_button(host(), p, IDCANCEL); }}, name);
  EXPECT_EQ(chosen, "(none)");
  EXPECT_STREQ(name, "unchanged");
}

TEST_F(FileDialogTest, APathThatDoesNotFitMaxPathFailsCleanly) {
  // Folders whose full paths are 259 and 260 bytes long.
  std::string fits = root_ + "/" + std::string(200, 'a');
  fits += "/" + std::string(258 - fits.size(), 'b');
  ASSERT_EQ(fits.size(), 259u);
  std::string too_long = fits + "c";
  fs::create_directories(fits);
  fs::create_directories(too_long);
  struct Case {
    std::string folder;
    BOOL answer;
  };
  for (const Case& c : {Case{fits, TRUE}, Case{too_long, FALSE}}) {
    SCOPED_TRACE(c.folder.size());
    BROWSEINFO bi;
    bi.lpfn = &start_at;
    bi.lParam = reinterpret_cast<LPARAM>(c.folder.c_str());
    host().when_idle([&] { click_button(host(), running_picker(), IDOK); });
    LPITEMIDLIST list = SHBrowseForFolder(&bi);
    ASSERT_NE(list, nullptr);
    // The buffer is MAX_PATH bytes followed by a guard that must stay untouched.
    char buffer[MAX_PATH + 8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(SHGetPathFromIDList(list, buffer), c.answer);
    EXPECT_EQ(std::string(buffer), c.answer ? c.folder : "");
    EXPECT_EQ(std::string(buffer + MAX_PATH, 8), "########");
    free_list(list);
  }
  char buffer[MAX_PATH] = "x";
  EXPECT_FALSE(SHGetPathFromIDList(nullptr, buffer));
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(SHBrowseForFolder(nullptr), nullptr);
}

// The picker marks no letters: its buttons have none, and an '&' in the caller's title is
// shown as written and answers nothing.
TEST_F(FileDialogTest, TheFolderPickersTitleIsNoMnemonic) {
  for (UINT key : {'S', 'O', 'C'}) {
    SCOPED_TRACE(static_cast<char>(key));
    int focus = 0;
    host().when_idle([&] {
      HWND picker = running_picker();
      ::SendMessage(picker, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(picker, IDOK)), TRUE);
      host().key(key, zelmor::kAlt);
    });
    host().when_idle([&] {
      focus = ::GetDlgCtrlID(::GetFocus());
      host().key(VK_ESCAPE);
    });
    BROWSEINFO bi;
    bi.lpszTitle = "Please &specify a folder";
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
    EXPECT_EQ(focus, IDOK);
  }
}

// ---- A hostile file system -------------------------------------------------------------------

const std::string kShownBad = "\xEF\xBF\xBD";  // U+FFFD, as a byte that is not UTF-8 is shown

POINT row_centre_at(HWND list, int index) {
  RECT r{};
  ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

HWND list_of(const CFileDialog& dlg) { return ::GetDlgItem(visible(dlg), kFileDialogList); }

bool has_row(HWND list, const std::string& row) {
  std::vector<std::string> rows = rows_of(list);
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Names in Latin-1, as older systems wrote them: two files that both show as "caf?.txt" and a
// folder. Each opens by its real bytes.
TEST_F(FileDialogTest, NamesThatAreNotUtf8ShowLegiblyAndOpenByTheirRealBytes) {
  const std::string odd = path("odd");
  fs::create_directory(odd);
  fs::create_directory(odd + "/d\xFFr");
  for (const char* name : {"caf\xE8.txt", "caf\xE9.txt"}) std::ofstream(odd + "/" + name) << name;
  const std::vector<std::string> shown = {"..", "d" + kShownBad + "r/", "caf" + kShownBad + ".txt",
                                          "caf" + kShownBad + ".txt"};
  // The row is clicked, then confirmed by a button, a key, or (when 0) a second click.
  struct Case {
    int row;
    std::function<void(zelmor::HeadlessHost&, HWND dialog)> confirm;
    std::string picked;
  };
  const Case cases[] = {
      {3, [](zelmor::HeadlessHost& h, HWND d) { click_button(h, d, IDOK); }, odd + "/caf\xE9.txt"},
      {2, [](zelmor::HeadlessHost& h, HWND) { h.key(VK_RETURN); }, odd + "/caf\xE8.txt"},
      {3, nullptr, odd + "/caf\xE9.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << (c.confirm ? "" : " double-clicked"));
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = odd.c_str();
    steps({[&] {
      EXPECT_EQ(rows_of(list_of(dlg)), shown);
      if (c.confirm) host().click(list_of(dlg), row_centre_at(list_of(dlg), c.row));
      else host().double_click(list_of(dlg), row_centre_at(list_of(dlg), c.row));
    }});
    if (c.confirm) {
      steps({[&] {
        EXPECT_EQ(text_of(::GetDlgItem(visible(dlg), kFileDialogName)), "caf" + kShownBad + ".txt");
        c.confirm(host(), visible(dlg));
      }});
    }
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), c.picked.c_str());
    std::string content;
    std::ifstream(dlg.GetPathName().str()) >> content;
    EXPECT_EQ(content, fs::path(c.picked).filename().string());
  }

  // The folder opens; "Look in" shows its path legibly, the dialog keeps the real one.
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
  dlg.m_ofn.lpstrInitialDir = odd.c_str();
  steps({[&] { host().double_click(list_of(dlg), row_centre_at(list_of(dlg), 1)); },
         [&] {
           EXPECT_EQ(text_of(::GetDlgItem(visible(dlg), kFileDialogFolder)), odd + "/d" + kShownBad + "r");
           EXPECT_EQ(dlg.GetFolderPath(), (odd + "/d\xFFr").c_str());
           host().key(VK_ESCAPE);
         }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);

  // The folder picker alike.
  auto list = [](HWND p) { return ::GetDlgItem(p, kFolderPickerList); };
  std::string chosen =
      pick_folder(host(), odd,
                  {[&](HWND p) {
                     EXPECT_EQ(rows_of(list(p)), (std::vector<std::string>{"..", "d" + kShownBad + "r"}));
                     host().double_click(list(p), row_centre_at(list(p), 1));
                   },
                   [&](HWND p) {
                     EXPECT_EQ(text_of(::GetDlgItem(p, kFolderPickerPath)), odd + "/d" + kShownBad + "r");
                     click_button(host(), p, IDOK);
                   }});
  EXPECT_EQ(chosen, odd + "/d\xFFr");
}

// A folder without permissions is not entered: the dialogs stay where they are and go on.
// Permissions do not bind a privileged user (tests may run as root), so then there is nothing
// to check.
TEST_F(FileDialogTest, AFolderThatCannotBeReadIsNotEntered) {
  const std::string locked = path("locked");
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::none);
  struct Restore {
    std::string folder;
    ~Restore() { fs::permissions(folder, fs::perms::owner_all); }
  } restore{locked};
  if (DIR* d = opendir(locked.c_str())) {
    closedir(d);
    GTEST_SKIP() << "permissions do not bind this user";
  }
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
  dlg.m_ofn.lpstrInitialDir = root_.c_str();
  steps({[&] { host().double_click(list_of(dlg), row_centre(list_of(dlg), "locked/")); },
         [&] {
           EXPECT_EQ(dlg.GetFolderPath(), root_.c_str());
           EXPECT_TRUE(has_row(list_of(dlg), "locked/"));
           // Typed, it is refused too, and the text stays for the user to mend.
           ::SetFocus(::GetDlgItem(visible(dlg), kFileDialogName));
           host().type("locked").key(VK_RETURN);
         },
         [&] {
           EXPECT_EQ(dlg.GetFolderPath(), root_.c_str());
           EXPECT_EQ(text_of(::GetDlgItem(visible(dlg), kFileDialogName)), "locked");
           host().advance(1000).double_click(list_of(dlg), row_centre(list_of(dlg), "b.txt"));
         }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), path("b.txt").c_str());

  auto list = [](HWND p) { return ::GetDlgItem(p, kFolderPickerList); };
  std::string chosen = pick_folder(host(), root_,
                                   {[&](HWND p) { host().double_click(list(p), row_centre(list(p), "locked")); },
                                    [&](HWND p) {
                                      EXPECT_EQ(text_of(::GetDlgItem(p, kFolderPickerPath)), root_);
                                      // It may still be chosen: it is a folder.
                                      host().advance(1000).click(list(p), row_centre(list(p), "locked"));
                                      click_button(host(), p, IDOK);
                                    }});
  EXPECT_EQ(chosen, locked);
}

// Folders removed between the listing and the user's click: the dialogs beep, drop the rows
// that went, and show the nearest folder that is still there.
TEST_F(FileDialogTest, FoldersThatVanishWhileShownAreNotEntered) {
  struct Case {
    const char* name;
    std::string start;
    std::string removed;
    std::string clicked;
    std::string shown_after;
  };
  const Case cases[] = {
      {"a subfolder", root_, path("Alpha"), "Alpha", root_},
      {"the folder shown", path("beta"), path("beta"), "deep", root_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(path("Alpha"));
    fs::create_directories(path("beta/deep"));
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = c.start.c_str();
    steps({[&] {
             POINT at = row_centre(list_of(dlg), c.clicked + "/");
             fs::remove_all(c.removed);
             host().double_click(list_of(dlg), at);
           },
           [&] {
             EXPECT_EQ(dlg.GetFolderPath(), c.shown_after.c_str());
             EXPECT_EQ(text_of(::GetDlgItem(visible(dlg), kFileDialogFolder)), c.shown_after);
             EXPECT_FALSE(has_row(list_of(dlg), fs::path(c.removed).filename().string() + "/"));
             host().advance(1000).double_click(list_of(dlg), row_centre(list_of(dlg), "b.txt"));
           }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), path("b.txt").c_str());

    fs::create_directories(path("Alpha"));
    fs::create_directories(path("beta/deep"));
    auto list = [](HWND p) { return ::GetDlgItem(p, kFolderPickerList); };
    std::string chosen = pick_folder(host(), c.start,
                                     {[&](HWND p) {
                                        POINT at = row_centre(list(p), c.clicked);
                                        fs::remove_all(c.removed);
                                        host().double_click(list(p), at);
                                      },
                                      [&](HWND p) {
                                        EXPECT_EQ(text_of(::GetDlgItem(p, kFolderPickerPath)), c.shown_after);
                                        EXPECT_FALSE(has_row(list(p), fs::path(c.removed).filename().string()));
                                        click_button(host(), p, IDOK);
                                      }});
    EXPECT_EQ(chosen, c.shown_after);
  }
  // OK on a folder that went away answers nothing: the picker moves up and stays open.
  fs::create_directories(path("beta/deep"));
  auto list = [](HWND p) { return ::GetDlgItem(p, kFolderPickerList); };
  std::string chosen = pick_folder(host(), path("beta"),
                                   {[&](HWND p) {
                                      host().advance(1000).click(list(p), row_centre(list(p), "deep"));
                                      fs::remove_all(path("beta"));
                                      click_button(host(), p, IDOK);
                                    },
                                    [&](HWND p) {
                                      EXPECT_EQ(text_of(::GetDlgItem(p, kFolderPickerPath)), root_);
                                      click_button(host(), p, IDOK);
                                    }});
  EXPECT_EQ(chosen, root_);
}

// A link back to its own folder can be opened over and over only until the system refuses the
// path; a link to itself and one to nothing are files that do not exist.
TEST_F(FileDialogTest, LinkLoopsAndDanglingLinksNeitherHangNorCrash) {
  const std::string links = path("links");
  fs::create_directory(links);
  fs::create_directory_symlink(".", links + "/back");
  fs::create_symlink("self", links + "/self");
  fs::create_symlink("nowhere", links + "/dangling");
  constexpr int kOpenings = 45;  // more than the links a path may run through

  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "All|*||");
  dlg.m_ofn.lpstrInitialDir = links.c_str();
  std::vector<std::function<void()>> actions = {[&] {
    EXPECT_EQ(rows_of(list_of(dlg)), (std::vector<std::string>{"..", "back/", "dangling", "self"}));
    host().double_click(list_of(dlg), row_centre(list_of(dlg), "dangling"));
  }};
  actions.push_back([&] {
    EXPECT_EQ(dlg.GetFolderPath(), links.c_str());  // refused: the dialog is still open
    host().advance(1000).double_click(list_of(dlg), row_centre(list_of(dlg), "self"));
  });
  for (int i = 0; i < kOpenings; ++i) {
    actions.push_back([&] { host().advance(1000).double_click(list_of(dlg), row_centre(list_of(dlg), "back/")); });
  }
  std::string deepest;
  actions.push_back([&] {
    deepest = dlg.GetFolderPath().str();
    host().key(VK_ESCAPE);
  });
  steps(actions);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(host().pending_actions(), 0u);
  EXPECT_TRUE(fs::is_directory(deepest));
  EXPECT_LT(deepest.size(), links.size() + 5 * kOpenings);

  auto list = [](HWND p) { return ::GetDlgItem(p, kFolderPickerList); };
  std::vector<std::function<void(HWND)>> picks = {[&](HWND p) {
    EXPECT_EQ(rows_of(list(p)), (std::vector<std::string>{"..", "back"}));
  }};
  for (int i = 0; i < kOpenings; ++i) {
    picks.push_back([&](HWND p) { host().advance(1000).double_click(list(p), row_centre(list(p), "back")); });
  }
  picks.push_back([&](HWND p) { click_button(host(), p, IDOK); });
  std::string chosen = pick_folder(host(), links, picks);
  EXPECT_TRUE(fs::is_directory(chosen));
  EXPECT_LT(chosen.size(), links.size() + 5 * kOpenings);
}

// A folder of 20,000 files is read a piece at each turn of the loop: the dialog answers its
// user before the list is complete, and the list ends complete and in order.
TEST_F(FileDialogTest, ABigFolderIsReadInPiecesWhileTheDialogAnswers) {
  constexpr int kFiles = 20000;
  const std::string big = path("big");
  fs::create_directory(big);
  for (int i = 0; i < kFiles; ++i) std::ofstream(big + "/f" + std::to_string(i) + ".txt");

  // Typing a name before the list is complete picks it.
  CFileDialog early(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
  early.m_ofn.lpstrInitialDir = big.c_str();
  steps({[&] {
    EXPECT_LT(::SendMessage(list_of(early), LB_GETCOUNT, 0, 0), kFiles + 1);
    host().type("f12345.txt").key(VK_RETURN);
  }});
  ASSERT_EQ(early.DoModal(), IDOK);
  EXPECT_EQ(early.GetPathName(), (big + "/f12345.txt").c_str());

  // Left alone, the reading goes on at each turn until every file is listed.
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
  dlg.m_ofn.lpstrInitialDir = big.c_str();
  int turns = 0;
  std::function<void()> wait_for_list = [&] {
    if (::SendMessage(list_of(dlg), LB_GETCOUNT, 0, 0) < kFiles + 1 && ++turns < 100) {
      host().advance(1);
      return host().when_idle(wait_for_list);
    }
    std::vector<std::string> rows = rows_of(list_of(dlg));
    ASSERT_EQ(rows.size(), kFiles + 1u);
    EXPECT_EQ(rows[1], "f0.txt");
    EXPECT_EQ(rows[2], "f1.txt");
    EXPECT_EQ(rows[3], "f10.txt");
    EXPECT_EQ(rows.back(), "f9999.txt");
    host().double_click(list_of(dlg), row_centre_at(list_of(dlg), 2));
  };
  steps({wait_for_list});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), (big + "/f1.txt").c_str());
  EXPECT_GT(turns, 1);
}

}  // namespace

// Names a user may well meet: blanks at either end, a tab or a newline inside, a leading dash,
// the longest name a folder allows. A clicked row is the file chosen, byte for byte.
TEST_F(FileDialogTest, OddlyNamedFilesArePickedByTheirExactNames) {
  const std::string odd = path("odd names");
  fs::create_directory(odd);
  const std::vector<std::string> names = {" lead.txt", "trail.txt ", "\ttab.txt", "new\nline.txt",
                                          "-rf", std::string(251, 'n') + ".txt"};
  for (const std::string& name : names) std::ofstream(odd + "/" + name) << name;
  for (const std::string& name : names) {
    SCOPED_TRACE(testing::Message() << "\"" << name.substr(0, 20) << "\"");
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "All|*||");
    dlg.m_ofn.lpstrInitialDir = odd.c_str();
    steps({[&] { host().click(list_of(dlg), row_centre(list_of(dlg), name)); },
           [&] { click_button(host(), visible(dlg), IDOK); }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), (odd + "/" + name).c_str());
  }
}
