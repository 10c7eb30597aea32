// The program's entry point. It picks and opens the host, registers the platform's window
// classes and runs the application object.
//
// With no arguments the program needs a display and shows its windows there; without one it
// says so in one line and ends with status 1. With --screenshot FILE it runs headless instead,
// saves its first top-level window as a PNG once that window has been shown and painted, closes
// it and ends. The picture is drawn at the desktop's scale (ZELMOR_SCALE=2 makes it twice as
// wide and high).
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/classlib/app.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/scale.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/window/manager.h"

namespace {

// The visible top-level window that is not a drop-down, or null.
HWND first_shown_window() {
  for (HWND top : zelmor::top_level_windows()) {
    if (IsWindowVisible(top) && !(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_TOPMOST)) return top;
  }
  return nullptr;
}

// The program's file name, for its messages.
const char* program_name(int argc, char** argv) {
  if (argc <= 0 || !argv[0]) return "program";
  const char* slash = std::strrchr(argv[0], '/');
  return slash ? slash + 1 : argv[0];
}

// Runs the application object (run_app, which answers the exit status) on the display, which
// the program cannot do without.
int run_on_desktop(const std::function<int()>& run_app, const char* program) {
  std::string error;
  std::unique_ptr<zelmor::SdlHost> host = zelmor::SdlHost::open(&error);
  if (!host) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 1;
  }
  zelmor::set_host(host.get());
  int status = run_app();
  zelmor::reset();
  zelmor::set_host(nullptr);
  return status;
}

// Runs the application object headless and saves its first shown window to path, then closes
// that window; a picture that could not be saved makes the run fail.
int run_with_screenshot(const std::function<int()>& run_app, const std::string& path, const char* program) {
  zelmor::HeadlessHost host;
  host.set_scale(zelmor::choose_scale(zelmor::desktop_scale_sources()).scale);
  zelmor::set_host(&host);
  bool saved = false;
  // The first time the loop waits, the window has been shown and painted.
  host.when_idle([&] {
    HWND top = first_shown_window();
    if (!top) return;
    zelmor::pump_until_idle();
    saved = host.save_png(top, path);
    zelmor::input_close(top);
  });
  int status = run_app();
  zelmor::set_host(nullptr);
  if (!saved) {
    std::fprintf(stderr, "%s: could not save a screenshot to %s\n", program, path.c_str());
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace

int AfxWinMain(int argc, char** argv) {
  const char* program = program_name(argc, argv);
  CWinApp* app = AfxGetApp();
  if (!app) {
    std::fprintf(stderr, "%s: no application object\n", program);
    return 1;
  }
  app->SetCommandLine(argc, argv);
  InitCommonControls();
  auto run_app = [app] { return app->RunInstance(); };
  if (argc < 2 || std::strcmp(argv[1], "--screenshot") != 0) return run_on_desktop(run_app, program);
  if (argc < 3) {
    std::fprintf(stderr, "%s: --screenshot needs a file name\n", program);
    return 2;
  }
  return run_with_screenshot(run_app, argv[2], program);
}
