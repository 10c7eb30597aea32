// Edits the options of a file in an options list and writes them back on OK.
//
//   rows_from_file FILE                    on the desktop
//   rows_from_file FILE --screenshot PNG   headless: saves the dialog as a PNG and ends
//   rows_from_file FILE --headless-ok      headless: opens the dialog, presses Enter (OK) and
//                                          writes the file back, through the same exchange
//
// The program writes main() itself, to read its own arguments, and hands the rest to the class
// library's entry point, AfxWinMain, which opens the display (or the headless host for
// --screenshot) and runs theApp.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "options_dialog.h"
#include "platform/classlib/app.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"

namespace {

std::string g_path;
OptionsFile g_file;

bool load(const std::string& path, OptionsFile* file) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "rows_from_file: cannot read %s\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!parse_options(text.str(), file, &error)) {
    std::fprintf(stderr, "rows_from_file: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Writes beside the file and renames, so that a failed write never leaves half a file.
bool save(const std::string& path, const OptionsFile& file) {
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << format_options(file);
    if (!out.flush()) {
      std::fprintf(stderr, "rows_from_file: cannot write %s\n", temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "rows_from_file: cannot replace %s\n", path.c_str());
    return false;
  }
  return true;
}

// The dialog; on OK the file is written back. The exit status tells whether that worked.
int edit(OptionsFile* file) {
  CFileOptionsDialog dlg(file);
  if (dlg.DoModal() != IDOK) return 0;
  return save(g_path, *file) ? 0 : 1;
}

class CRowsApp : public CWinApp {
 public:
  CRowsApp() : CWinApp("rows_from_file") {}
  BOOL InitInstance() override {
    m_nExitCode = edit(&g_file);
    return FALSE;
  }
  int ExitInstance() override { return m_nExitCode; }
};

CRowsApp theApp;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rows_from_file FILE [--screenshot PNG | --headless-ok]\n");
    return 2;
  }
  g_path = argv[1];
  if (!load(g_path, &g_file)) return 1;
  register_example_strings();
  if (argc == 3 && std::string(argv[2]) == "--headless-ok") {
    zelmor::HeadlessSession session;
    InitCommonControls();
    session->when_idle([&] { session->key(VK_RETURN).pump(); });
    return edit(&g_file);
  }
  // The class library's entry point sees the program's name and what follows FILE.
  argv[1] = argv[0];
  return AfxWinMain(argc - 1, argv + 1);
}
