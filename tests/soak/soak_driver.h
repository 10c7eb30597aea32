// The soak's driver: the demonstration's dialog under a stream of random user input, with the
// control's invariants checked after every event. The soak program feeds it a seeded
// generator, the fuzzer feeds it bytes.
//
// Every modal dialog that opens (colour, font, file, folder, shoe size) gets the same random
// input; OK and Cancel end the main dialog, and the driver opens it again until the events are
// spent. A broken invariant prints the seed and the event number.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "demo/app_dlg.h"
#include "demo/read_back.h"
#include "demo/res/resources.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "editors/zelmor_spin.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"
#include "platform/window/manager.h"
#include "tests/soak/soak_extended.h"

namespace zelmor_soak {

struct SoakOptions {
  std::uint64_t seed = 1;
  long events = 20000;
  std::size_t max_text = 10000;  // the longest text typed at once, in bytes
  long max_dialogs = 0;          // 0: open the dialog again as often as the events last
  bool quiet = false;            // no summary line
  bool trace = false;            // every event on standard error, for replaying a failure
  bool extended = false;         // the extended page, with the features' input mixed in
};

// Where the soak's choices come from: a seeded generator, or a fuzzer's bytes.
class Choices {
 public:
  virtual ~Choices() = default;
  // The next choice; any value.
  virtual std::uint64_t next() = 0;
  // True when the choices have run out (a fuzzer's input is used up).
  virtual bool exhausted() const { return false; }
};

class SeededChoices : public Choices {
 public:
  explicit SeededChoices(std::uint64_t seed) : rng_(seed) {}
  std::uint64_t next() override { return rng_(); }

 private:
  std::mt19937_64 rng_;
};

// Two bytes a choice; zeros once the bytes are used up.
class ByteChoices : public Choices {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t next() override {
    std::uint64_t v = 0;
    for (int i = 0; i < 2; ++i) v = v << 8 | (pos_ < size_ ? data_[pos_++] : 0);
    return v;
  }
  bool exhausted() const override { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Texts a user might type or paste: plain, accented, combining, wide, and very long.
std::vector<std::string> sample_texts() {
  return {"a",
          "Zoe",
          "12",
          "-7",
          "255",
          "999",
          "1.2.3.4",
          "192.168.1.20",
          "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m",
          "e\xCC\x81",
          "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
          "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
          "Monday",
          "Tuesday",
          "True",
          "False",
          "Arial",
          " ",
          "*",
          "..",
          "/tmp",
          std::string(300, 'x'),
          std::string(10000, 'w')};
}

const UINT kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP,  VK_DOWN,  VK_TAB,  VK_RETURN, VK_ESCAPE, VK_SPACE,
                      VK_F4,   VK_HOME,  VK_END, VK_PRIOR, VK_NEXT, VK_BACK,   VK_DELETE, 'A',
                      'C',     'V',      'X',    'M',      '1',     '9',       '0'};

// The main dialog, checked as OK ends it: once OK has read the rows back, every exchanged
// member holds what its row holds.
class CheckedDialog : public CAppDlg {
 public:
  std::string mismatch;  // empty when OK read back what the rows showed
  LoadedRows loaded;     // the rows as loaded, on the extended page

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    CAppDlg::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate && m_bExtended) loaded = read_loaded_rows(*this);
  }
  void OnOK() override {
    CAppDlg::OnOK();
    if (m_hWnd != nullptr && IsWindow(m_ctrlOptions.m_hWnd)) mismatch = compare_with_rows();
  }

 private:
  std::string compare_with_rows() {
    CZelmorCtrl& list = m_ctrlOptions;
    CAppDlg rows;  // the same members, read from the rows with the typed accessors
    rows.m_strFirstName = list.GetEditText(m_nFirstNameItem);
    rows.m_strDayOfWeek = list.GetComboText(m_nDayOfWeekItem);
    rows.m_strRating = list.GetEditText(m_nRatingItem);
    rows.m_clrColor = list.GetItemColor(m_nColorItem);
    rows.m_lfFont = m_lfFont;
    list.GetItemFont(m_nFontItem, &rows.m_lfFont);
    rows.m_strFontName = list.GetComboText(m_nFontNameItem);
    rows.m_bBoolean = m_bBoolean;
    list.GetItemBoolean(m_nBooleanItem, rows.m_bBoolean);
    rows.m_stDate = m_stDate;
    list.GetItemDateTime(m_nDateItem, rows.m_stDate);
    rows.m_stTime = m_stTime;
    list.GetItemDateTime(m_nTimeItem, rows.m_stTime);
    rows.m_dwIP = list.GetItemIPAddress(m_nIPAddressItem);
    std::string read = exchanged_values(*this), shown = exchanged_values(rows);
    return read == shown ? std::string() : "OK read back\n" + read + "while the rows held\n" + shown;
  }
};

class Soak : private ExtendedHost {
 public:
  Soak(zelmor::HeadlessHost& host, Choices& choices, const SoakOptions& options)
      : host_(host), options_(options), choices_(choices), extended_(host, *this) {
    for (std::string& t : sample_texts()) {
      if (t.size() <= options.max_text) texts_.push_back(std::move(t));
    }
  }

  // Runs dialogs until the events are spent; answers the process status.
  int run() {
    while (!spent() && !failed_ && (options_.max_dialogs == 0 || dialogs_ < options_.max_dialogs)) {
      run_one_dialog();
    }
    if (!failed_) check_all_gone();
    if (failed_) return 1;
    if (!options_.quiet)
      std::printf("soak: seed %llu, %ld events, %ld dialogs (%ld OK), %ld invariant checks: passed\n",
                  static_cast<unsigned long long>(options_.seed), events_, dialogs_, oks_, checks_);
    if (!options_.quiet && options_.extended) {
      const ExtendedSoak::Counts& c = extended_.counts();
      std::printf("soak: %ld undos and redos, %ld filters and collapses, %ld rows shown again checked\n", c.replays,
                  c.passing, c.round_trips);
    }
    return 0;
  }

 private:
  void run_one_dialog() {
    CheckedDialog dlg;
    dlg.m_bExtended = options_.extended;
    dialog_ = &dlg;
    checked_ = &dlg;
    extended_started_ = false;
    ++dialogs_;
    if (host_.pending_actions() == 0) host_.when_idle([this] { step(); });
    INT_PTR result = dlg.DoModal();
    dialog_ = nullptr;
    checked_ = nullptr;
    extended_.stop();
    if (result == IDOK) ++oks_;
    if (!dlg.mismatch.empty()) fail(dlg.mismatch);
    zelmor::pump_until_idle();
    check_nothing_left_open();
  }

  // One event: check what the last one left, then queue the next input and this step again.
  void step() {
    if (failed_ || dialog_ == nullptr || dialog_->m_hWnd == nullptr) return;
    check_invariants();
    if (options_.extended && !failed_) check_extended();
    if (failed_ || spent()) {
      end_everything();
      return;
    }
    ++events_;
    random_event();
    host_.when_idle([this] { step(); });
  }

  // Ends the modal loops from the innermost out by closing their windows.
  void end_everything() {
    std::vector<HWND> tops = zelmor::top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      if (IsWindowVisible(*it) && IsWindowEnabled(*it)) host_.close(*it);
    }
    if (dialog_ != nullptr && dialog_->m_hWnd != nullptr) host_.when_idle([this] { end_everything(); });
  }

  void check_extended() {
    if (!extended_started_) {
      extended_started_ = true;
      extended_.start(dialog_, checked_->loaded);
    }
    extended_.check();
  }

  bool spent() const { return events_ >= options_.events || choices_.exhausted(); }
  int pick(int n) override { return static_cast<int>(choices_.next() % static_cast<std::uint64_t>(n)); }
  void note(const char* what) override {
    if (options_.trace) std::fprintf(stderr, "event %ld: %s\n", events_, what);
  }
  bool chance(int percent) { return pick(100) < percent; }

  // The topmost visible top-level window that takes input: a modal dialog over the main one, an
  // open drop-down, or the main dialog itself.
  HWND target_top() {
    std::vector<HWND> tops = zelmor::top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      if (IsWindowVisible(*it) && IsWindowEnabled(*it)) return *it;
    }
    return dialog_->m_hWnd;
  }

  // A random visible window inside top (top itself included), and a point in its client area.
  // In the main dialog most input goes to the list and its editors, not to OK and Cancel.
  HWND target_window(HWND top) {
    HWND list = dialog_->m_ctrlOptions.m_hWnd;
    if (top == dialog_->m_hWnd && IsWindow(list) && chance(85)) top = list;
    std::vector<HWND> all{top};
    for (std::size_t i = 0; i < all.size(); ++i) {
      for (HWND c = GetWindow(all[i], GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsWindowVisible(c)) all.push_back(c);
      }
    }
    return all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))];
  }
  POINT point_in(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    int w = r.right > 0 ? r.right : 1, h = r.bottom > 0 ? r.bottom : 1;
    // Now and then just outside, where drop-downs close.
    if (chance(3)) return {pick(w + 40) - 20, pick(h + 40) - 20};
    return {pick(w), pick(h)};
  }
  unsigned modifiers() {
    int m = pick(10);
    return m < 7 ? zelmor::kNoModifiers : m == 7 ? zelmor::kShift : m == 8 ? zelmor::kCtrl : zelmor::kAlt;
  }

  void trace(const char* what, HWND hwnd) {
    if (!options_.trace) return;
    char cls[64] = {};
    GetClassName(hwnd, cls, sizeof cls);
    std::fprintf(stderr, "event %ld: %s on %s %p (top %p)\n", events_, what, cls, static_cast<void*>(hwnd),
                 static_cast<void*>(target_top()));
  }

  void random_event() {
    HWND top = target_top();
    bool nested = top != dialog_->m_hWnd;
    if (options_.extended) {
      if (!nested && chance(30) && extended_.random_event()) return;
      extended_.before_input(nested);
    }
    // A modal dialog or drop-down over the main dialog is answered now and then.
    if (nested && chance(4)) {
      answer_nested(top);
      return;
    }
    HWND hwnd = target_window(top);
    int kind = pick(100);
    trace(kind < 35              ? "click"
          : kind < 40            ? "double click"
          : kind < 42            ? "right click"
          : kind < 46            ? "drag"
          : kind < 50            ? "wheel"
          : kind < 78            ? "key"
          : kind < 90            ? "text"
          : kind < 92            ? "focus out and in"
          : kind < 94            ? "time"
          : kind < 96            ? "move"
          : kind < 97 && !nested ? "close"
                                 : "enter, escape or space",
          hwnd);
    if (kind < 35) {
      host_.click(hwnd, point_in(hwnd));
    } else if (kind < 40) {
      host_.double_click(hwnd, point_in(hwnd));
    } else if (kind < 42) {
      host_.right_click(hwnd, point_in(hwnd));
    } else if (kind < 46) {
      host_.press_left(hwnd, point_in(hwnd));
      host_.move_to(hwnd, point_in(hwnd));
      host_.release_left(hwnd, point_in(hwnd));
    } else if (kind < 50) {
      host_.wheel(hwnd, (pick(5) - 2) * 120);
    } else if (kind < 78) {
      UINT vk = kKeys[pick(static_cast<int>(std::size(kKeys)))];
      // Enter and Escape end the main dialog; keep most of its runs long enough to matter.
      // The extended page's runs are longer still, for its state to build up.
      if (!nested && (vk == VK_RETURN || vk == VK_ESCAPE) && (chance(75) || (options_.extended && chance(80)))) {
        vk = VK_TAB;
      }
      unsigned held = modifiers();
      if (options_.trace) std::fprintf(stderr, "  key %#x modifiers %u\n", vk, held);
      host_.key(vk, held);
    } else if (kind < 90) {
      const std::string& text = texts_[static_cast<std::size_t>(pick(static_cast<int>(texts_.size())))];
      // Long texts arrive as a user brings them, pasted; short ones are typed.
      if (text.size() > 300) {
        host_.set_clipboard_text(text);
        host_.key('V', zelmor::kCtrl);
      } else {
        if (options_.trace) std::fprintf(stderr, "  text \"%.40s\"\n", text.c_str());
        host_.type(text);
      }
    } else if (kind < 92) {
      host_.app_focus(false);
      host_.app_focus(true);
    } else if (kind < 94) {
      host_.advance(static_cast<std::uint64_t>(pick(1500)));
    } else if (kind < 96) {
      host_.move_to(hwnd, point_in(hwnd));
    } else if (kind < 97 && !nested && !(options_.extended && chance(80))) {
      host_.close(top);  // ends the main dialog; the soak opens it again
    } else if (nested || (chance(20) && !(options_.extended && chance(80)))) {
      host_.key(pick(2) ? VK_RETURN : VK_ESCAPE);
    } else {
      host_.key(VK_SPACE);
    }
  }

  void answer_nested(HWND top) {
    switch (pick(4)) {
      case 0: host_.key(VK_RETURN); break;
      case 1: host_.key(VK_ESCAPE); break;
      case 2: host_.close(top); break;
      default: host_.click(dialog_->m_hWnd, {pick(400), pick(300)}); break;
    }
  }

  // ------------------------------------------------------------------------------------------
  // Invariants.

  void fail(const std::string& what) override {
    if (failed_) return;
    failed_ = true;
    std::fprintf(stderr, "soak: FAILED at seed %llu, event %ld: %s\n", static_cast<unsigned long long>(options_.seed),
                 events_, what.c_str());
    if (options_.quiet) std::abort();  // under a fuzzer: a crash it keeps
    std::fprintf(stderr, "soak: replay with: zelmor_soak --seed %llu --events %ld\n",
                 static_cast<unsigned long long>(options_.seed), events_);
  }

  static bool has_class(CWnd* wnd, const char* cls) {
    char name[64] = {};
    return wnd != nullptr && IsWindow(wnd->m_hWnd) && GetClassName(wnd->m_hWnd, name, sizeof name) > 0 &&
           strcasecmp(name, cls) == 0;
  }

  void check_editor(CWnd* editor, const char* cls, const char* what, int* live) {
    if (editor == nullptr) return;
    ++*live;
    if (!has_class(editor, cls)) fail(std::string(what) + " names no live window of class " + cls);
  }

  void check_invariants() {
    ++checks_;
    CZelmorCtrl& list = dialog_->m_ctrlOptions;
    if (!IsWindow(list.m_hWnd)) return;  // the dialog is on its way out
    int live = 0;
    check_editor(list.m_pCombo, "ComboBox", "m_pCombo", &live);
    check_editor(list.m_pEdit, "Edit", "m_pEdit", &live);
    check_editor(list.m_pSpin, "msctls_updown32", "m_pSpin", &live);
    check_editor(list.m_pButton, "Button", "m_pButton", &live);
    check_editor(list.m_pDateTime, "SysDateTimePick32", "m_pDateTime", &live);
    check_editor(list.m_pIPAddress, "SysIPAddress32", "m_pIPAddress", &live);
    int count = list.GetItemCount();
    if (live > 0 && (list.m_nControlItem < 0 || list.m_nControlItem >= count)) {
      fail("editors are live for row " + std::to_string(list.m_nControlItem) + " of " + std::to_string(count));
    }
    if (live > 0 && list.m_nControlItem >= 0 && list.m_nControlItem < count &&
        list.GetItemData(list.m_nControlItem) == 0) {
      fail("the edited row has no record");
    }
    if (live > 2) fail(std::to_string(live) + " editors live at once");
    check_editor_children(list);
    check_records(list, count);
    check_disabled_windows();
  }

  // Every editor-sized child of the list is one the control knows: no second row's editors.
  void check_editor_children(CZelmorCtrl& list) {
    std::set<HWND> known;
    for (CWnd* w : {static_cast<CWnd*>(list.m_pCombo), static_cast<CWnd*>(list.m_pEdit),
                    static_cast<CWnd*>(list.m_pSpin), static_cast<CWnd*>(list.m_pButton),
                    static_cast<CWnd*>(list.m_pDateTime), static_cast<CWnd*>(list.m_pIPAddress)}) {
      if (w != nullptr) known.insert(w->m_hWnd);
    }
    HWND header = list.m_ctrlHeader.m_hWnd;
    for (HWND c = GetWindow(list.m_hWnd, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      if (c != header && known.count(c) == 0) fail("the list has a child window that is not a live editor");
    }
  }

  void check_records(CZelmorCtrl& list, int count) {
    std::set<DWORD_PTR> seen;
    for (int i = 0; i < count; ++i) {
      DWORD_PTR record = list.GetItemData(i);
      if (record == 0) continue;
      if (!seen.insert(record).second) fail("row " + std::to_string(i) + " shares its record with another row");
    }
  }

  // A disabled top-level window of ours has a visible window owned by it above it (its modal
  // dialog); otherwise the user could never use it again.
  void check_disabled_windows() {
    std::vector<HWND> tops = zelmor::top_level_windows();
    for (HWND top : tops) {
      if (!IsWindowVisible(top) || IsWindowEnabled(top)) continue;
      bool has_modal = false;
      for (HWND other : tops) {
        if (other != top && IsWindowVisible(other) && GetWindow(other, GW_OWNER) == top) has_modal = true;
      }
      if (!has_modal) fail("a top-level window is disabled with no dialog above it");
    }
  }

  void check_nothing_left_open() {
    for (HWND top : zelmor::top_level_windows()) {
      if (IsWindow(top)) {
        fail("a top-level window outlived its dialog");
        return;
      }
    }
  }
  void check_all_gone() { check_nothing_left_open(); }

  zelmor::HeadlessHost& host_;
  SoakOptions options_;
  Choices& choices_;
  std::vector<std::string> texts_;
  CAppDlg* dialog_ = nullptr;
  CheckedDialog* checked_ = nullptr;
  ExtendedSoak extended_;
  bool extended_started_ = false;
  long events_ = 0;
  long dialogs_ = 0;
  long oks_ = 0;
  long checks_ = 0;
  bool failed_ = false;
};

}  // namespace zelmor_soak
