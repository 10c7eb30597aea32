// Fuzzing: the values that the data exchange moves between rows and variables: numbers read
// from any text, dates and times of any SYSTEMTIME, any address, colour and font. Each is
// written into the demonstration's rows, the row's editor is opened and left untouched, and the
// value is read back; whatever the bytes, nothing crashes or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "control/zelmor_ddx.h"
#include "demo/app_dlg.h"
#include "demo/res/resource.h"
#include "demo/res/resources.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"
#include "platform/nls/nls.h"
#include "tests/support/demo_once.h"

namespace {

// Takes fixed-size fields from the front of the input, zeros once it is used up.
class Fields {
 public:
  Fields(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  void take(void* out, std::size_t n) {
    auto* bytes = static_cast<std::uint8_t*>(out);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = pos_ < size_ ? data_[pos_++] : 0;
  }
  template <typename T>
  T value() {
    T v{};
    take(&v, sizeof v);
    return v;
  }
  std::string text(std::size_t most) {
    std::size_t n = value<std::uint8_t>() % (most + 1);
    std::string s;
    while (s.size() < n && pos_ < size_) s.push_back(static_cast<char>(data_[pos_++]));
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void click_row(zelmor::HeadlessHost& host, CZelmorCtrl& list, int row) {
  CRect r;
  if (!list.GetItemRect(row, &r, LVIR_BOUNDS)) return;
  host.click(list.m_hWnd, {r.right - 10, r.CenterPoint().y});
}

void exercise(zelmor::HeadlessHost& host, CAppDlg& dlg, Fields& f) {
  CZelmorCtrl& list = dlg.m_ctrlOptions;
  dlg.m_stDate = f.value<SYSTEMTIME>();
  dlg.m_stTime = f.value<SYSTEMTIME>();
  dlg.m_dwIP = f.value<DWORD>();
  dlg.m_clrColor = f.value<COLORREF>();
  dlg.m_lfFont = f.value<LOGFONT>();
  dlg.m_lfFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  dlg.m_strRating = f.text(64).c_str();
  dlg.UpdateData(FALSE);
  for (int row :
       {dlg.m_nDateItem, dlg.m_nTimeItem, dlg.m_nIPAddressItem, dlg.m_nRatingItem, dlg.m_nColorItem, dlg.m_nFontItem}) {
    click_row(host, list, row);
    host.pump();
  }
  click_row(host, list, dlg.m_nFirstNameItem);
  host.pump();
  dlg.UpdateData(TRUE);
  CDataExchange dx(&dlg, TRUE);
  int number = 0;
  DDX_ZelmorEdit(&dx, IDC_OPTIONS_LIST, dlg.m_nRatingItem, number);

  SYSTEMTIME any = f.value<SYSTEMTIME>();
  std::string picture = f.text(32);
  DWORD flags = f.value<DWORD>();
  char out[256];
  GetDateFormat(LOCALE_USER_DEFAULT, flags, &any, picture.empty() ? nullptr : picture.c_str(), out, sizeof out);
  GetTimeFormat(LOCALE_USER_DEFAULT, flags, &any, picture.empty() ? nullptr : picture.c_str(), out, sizeof out);
  GetDateFormat(LOCALE_USER_DEFAULT, flags, &any, picture.empty() ? nullptr : picture.c_str(), out, 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  support::register_demo_once();
  zelmor::HeadlessSession session;
  Fields fields(data, size);
  CAppDlg dlg;
  session->when_idle([&] {
    exercise(session.host(), dlg, fields);
    dlg.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  return 0;
}
