#include "demo/res/resources.h"

#include <cstddef>
#include <vector>

#include "demo/res/resource.h"
#include "platform/base/cstring.h"
#include "platform/base/messages.h"
#include "platform/base/resources.h"
#include "platform/controls/dialog_template.h"

// The icon and the row image strip, built in from app.ico and rows.bmp (embed.cmake).
namespace zelmor_embedded {
extern const unsigned char app_ico[];
extern const std::size_t app_ico_size;
extern const unsigned char rows_bmp[];
extern const std::size_t rows_bmp_size;
}  // namespace zelmor_embedded

namespace {

using zelmor::DialogItemTemplate;
using zelmor::DialogTemplate;

// The control styles the templates use, with the values the controls give them.
constexpr DWORD kStaticLeft = 0x0000;         // static text, left-aligned
constexpr DWORD kPushButton = 0x0000;         // push button
constexpr DWORD kDefaultPushButton = 0x0001;  // default push button
constexpr DWORD kGroupBox = 0x0007;           // group box
constexpr DWORD kAutoRadioButton = 0x0009;    // automatic radio button
constexpr DWORD kListReportView = 0x0001;     // list view in report view

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

struct ControlRow {
  const char* class_name;
  int id;
  const char* text;
  short x, y, cx, cy;  // dialog units
  DWORD style;
};

// The main dialog's controls in template order, which is the tab order.
constexpr ControlRow kAppDialogControls[] = {
    {"Static", IDC_STATIC, "Example Zelmor control", 7, 7, 90, 8, kChild | WS_GROUP | kStaticLeft},
    {"Button", IDOK, "OK", 242, 237, 50, 14, kChild | WS_TABSTOP | kDefaultPushButton},
    {"Button", IDCANCEL, "Cancel", 302, 237, 50, 14, kChild | WS_TABSTOP | kPushButton},
    {"SysListView32", IDC_OPTIONS_LIST, "List1", 7, 20, 345, 214, kChild | WS_BORDER | WS_TABSTOP | kListReportView},
};

// The shoe-size dialog's controls. WS_GROUP on the first radio button opens the group of four
// and WS_GROUP on OK closes it.
constexpr ControlRow kShoeSizeControls[] = {
    {"Button", IDC_STATIC, "What size feet do you have", 7, 19, 222, 102, kChild | kGroupBox},
    {"Button", IDC_SHOE_SMALL, "Small", 31, 36, 33, 10, kChild | WS_GROUP | WS_TABSTOP | kAutoRadioButton},
    {"Button", IDC_SHOE_MEDIUM, "Medium", 31, 56, 41, 10, kChild | kAutoRadioButton},
    {"Button", IDC_SHOE_LARGE, "Large", 31, 76, 34, 10, kChild | kAutoRadioButton},
    {"Button", IDC_SHOE_EXTRA_LARGE, "Extra Large", 31, 96, 52, 10, kChild | kAutoRadioButton},
    {"Button", IDOK, "OK", 122, 138, 50, 14, kChild | WS_GROUP | WS_TABSTOP | kDefaultPushButton},
    {"Button", IDCANCEL, "Cancel", 179, 138, 50, 14, kChild | WS_TABSTOP | kPushButton},
};

template <size_t N>
std::vector<DialogItemTemplate> items_of(const ControlRow (&rows)[N]) {
  std::vector<DialogItemTemplate> items;
  for (const ControlRow& row : rows) {
    DialogItemTemplate item;
    item.style = row.style;
    item.x = row.x;
    item.y = row.y;
    item.cx = row.cx;
    item.cy = row.cy;
    item.id = row.id;
    item.class_name = row.class_name;
    item.title.text = row.text;
    items.push_back(item);
  }
  return items;
}

DialogTemplate app_dialog() {
  DialogTemplate t;
  t.extended = true;
  t.ex_style = WS_EX_APPWINDOW;
  t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = 359;
  t.cy = 258;
  t.caption = "Test app for CZelmorCtrl";
  t.point_size = 8;
  t.weight = 0;
  t.italic = 0;
  t.charset = DEFAULT_CHARSET;
  t.face = "MS Sans Serif";
  t.items = items_of(kAppDialogControls);
  return t;
}

DialogTemplate shoe_size_dialog() {
  DialogTemplate t;
  t.extended = false;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = 236;
  t.cy = 159;
  t.caption = "Shoe Editor Sample Dialog";
  t.point_size = 8;
  t.face = "MS Sans Serif";
  t.items = items_of(kShoeSizeControls);
  return t;
}

constexpr StringTableEntry kStringTable[] = {
    {IDS_FILE_DIALOG_OK, "OK"},
    {IDS_TRUE, "True"},
    {IDS_FALSE, "False"},
    {IDS_PROPERTY_HEADING, "Property"},
    {IDS_VALUE_HEADING, "Value"},
    {IDS_FOLDER_TITLE, "Please specify a folder"},
    {IDS_FILE_TITLE, "Please specify a file"},
    {IDS_FILE_FILTER, "All Files (*.*)|*.*||"},
};

// Binds the program to the run-time and class libraries only. It names no version 6
// common-controls assembly, so every control keeps the classic look.
constexpr char kManifest[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="Zelmor.Demo" version="1.0.0.0"
                    processorArchitecture="x86"/>
  <description>Test app for CZelmorCtrl</description>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Zelmor.Platform.RunTime" version="8.0.0.0"
                        processorArchitecture="x86"/>
    </dependentAssembly>
  </dependency>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Zelmor.Platform.ClassLibrary" version="8.0.0.0"
                        processorArchitecture="x86"/>
    </dependentAssembly>
  </dependency>
</assembly>
)";

void register_bytes(UINT type, UINT id, const std::vector<BYTE>& bytes) {
  zelmor::register_resource(type, id, bytes.data(), bytes.size());
}

}  // namespace

void register_demo_resources() {
  // Written once and kept for the program's life, as the registry asks.
  static const std::vector<BYTE> app_dialog_bytes = zelmor::write_dialog_template(app_dialog());
  static const std::vector<BYTE> shoe_size_bytes = zelmor::write_dialog_template(shoe_size_dialog());

  zelmor::register_resource(ZELMOR_RT_ICON_FILE, IDR_MAINFRAME, zelmor_embedded::app_ico,
                            zelmor_embedded::app_ico_size);
  zelmor::register_resource(ZELMOR_RT_BITMAP, IDB_ROW_IMAGES, zelmor_embedded::rows_bmp,
                            zelmor_embedded::rows_bmp_size);
  register_bytes(ZELMOR_RT_DIALOG, IDD_APP_DIALOG, app_dialog_bytes);
  register_bytes(ZELMOR_RT_DIALOG, IDD_SHOESIZE, shoe_size_bytes);
  zelmor::register_resource(ZELMOR_RT_MANIFEST, IDR_MANIFEST, reinterpret_cast<const BYTE*>(kManifest),
                            sizeof(kManifest) - 1);
  RegisterStringTable(kStringTable, sizeof(kStringTable) / sizeof(kStringTable[0]));
}
