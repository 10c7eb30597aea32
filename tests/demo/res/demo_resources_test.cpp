#include "demo/res/resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "demo/res/resource.h"
#include "platform/base/cstring.h"
#include "platform/base/resources.h"
#include "platform/controls/button.h"
#include "platform/controls/dialog_template.h"
#include "platform/controls/listview.h"

namespace {

using zelmor::DialogTemplate;
using zelmor::ResourceData;

class DemoResources : public ::testing::Test {
 protected:
  void SetUp() override { register_demo_resources(); }
};

unsigned u16(const ResourceData& r, size_t at) {
  EXPECT_LE(at + 2, r.size);
  return r.bytes[at] | (r.bytes[at + 1] << 8);
}

unsigned u32(const ResourceData& r, size_t at) { return u16(r, at) | (u16(r, at + 2) << 16); }

DialogTemplate load(UINT id) {
  DialogTemplate t;
  std::string error;
  EXPECT_TRUE(zelmor::load_dialog_template(id, &t, &error)) << error;
  return t;
}

// The control with the id, or null.
const zelmor::DialogItemTemplate* item(const DialogTemplate& t, int id) {
  for (const zelmor::DialogItemTemplate& i : t.items) {
    if (i.id == id) return &i;
  }
  return nullptr;
}

bool has(DWORD style, DWORD bits) { return (style & bits) == bits; }

// What every dialog of the program relies on: a modal frame with a caption and a close box,
// in the font that the dialog units are measured in.
void expect_modal_frame(const DialogTemplate& t, const char* caption) {
  EXPECT_TRUE(has(t.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT)) << std::hex << t.style;
  EXPECT_EQ(t.caption, caption);
  EXPECT_EQ(t.face, "MS Sans Serif");
  EXPECT_EQ(t.point_size, 8);
  EXPECT_TRUE(t.menu.is_none());
  EXPECT_TRUE(t.window_class.is_none());
}

// OK is the default push button, Cancel a push button; both are tab stops.
void expect_ok_and_cancel(const DialogTemplate& t) {
  const zelmor::DialogItemTemplate* ok = item(t, IDOK);
  const zelmor::DialogItemTemplate* cancel = item(t, IDCANCEL);
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(ok->class_name, "Button");
  EXPECT_EQ(ok->title, zelmor::TemplateName{"OK"});
  EXPECT_EQ(ok->style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(cancel->class_name, "Button");
  EXPECT_EQ(cancel->title, zelmor::TemplateName{"Cancel"});
  EXPECT_EQ(cancel->style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
  for (const auto* button : {ok, cancel}) EXPECT_TRUE(has(button->style, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
  EXPECT_LT(ok->x + ok->cx, cancel->x) << "OK stands left of Cancel";
  EXPECT_EQ(ok->y, cancel->y);
}

// A rectangle of a control inside the dialog's client area, in dialog units.
void expect_inside(const DialogTemplate& t, const zelmor::DialogItemTemplate& i) {
  EXPECT_GE(i.x, 0);
  EXPECT_GE(i.y, 0);
  EXPECT_LE(i.x + i.cx, t.cx);
  EXPECT_LE(i.y + i.cy, t.cy);
}

TEST_F(DemoResources, MainDialogHoldsTheOptionsListAboveOkAndCancel) {
  DialogTemplate t = load(IDD_APP_DIALOG);
  expect_modal_frame(t, "Test app for CZelmorCtrl");
  EXPECT_TRUE(has(t.style, WS_VISIBLE));
  EXPECT_TRUE(has(t.ex_style, WS_EX_APPWINDOW)) << "the main window has a taskbar entry";
  expect_ok_and_cancel(t);

  // The list that the options list control subclasses: a report view with a border, reached
  // with Tab.
  const zelmor::DialogItemTemplate* list = item(t, IDC_OPTIONS_LIST);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->class_name, "SysListView32");
  EXPECT_EQ(list->style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
  EXPECT_TRUE(has(list->style, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP));
  EXPECT_TRUE(list->creation_data.empty());
  const zelmor::DialogItemTemplate* label = item(t, IDC_STATIC);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->class_name, "Static");
  EXPECT_EQ(label->title, zelmor::TemplateName{"Example Zelmor control"});
  for (const zelmor::DialogItemTemplate& i : t.items) {
    SCOPED_TRACE(i.id);
    expect_inside(t, i);
  }
  EXPECT_LE(label->y + label->cy, list->y) << "the label stands above the list";
  EXPECT_LE(list->y + list->cy, item(t, IDOK)->y) << "the buttons stand below the list";
  EXPECT_EQ(t.items.size(), 4u);
}

TEST_F(DemoResources, ShoeSizeDialogIsOneGroupOfFourRadioButtonsInTheOrderOfTheSizes) {
  DialogTemplate t = load(IDD_SHOESIZE);
  expect_modal_frame(t, "Shoe Editor Sample Dialog");
  expect_ok_and_cancel(t);
  // The exchange reads the size as the index of the checked button from IDC_SHOE_SMALL on, so
  // the four follow each other in the template and only the first starts a group; OK starts
  // the next one.
  const int ids[] = {IDC_SHOE_SMALL, IDC_SHOE_MEDIUM, IDC_SHOE_LARGE, IDC_SHOE_EXTRA_LARGE};
  const char* texts[] = {"Small", "Medium", "Large", "Extra Large"};
  const zelmor::DialogItemTemplate* first = item(t, IDC_SHOE_SMALL);
  ASSERT_NE(first, nullptr);
  const size_t start = static_cast<size_t>(first - t.items.data());
  ASSERT_LE(start + 5, t.items.size());
  for (size_t k = 0; k < 4; ++k) {
    const zelmor::DialogItemTemplate& radio = t.items[start + k];
    SCOPED_TRACE(texts[k]);
    EXPECT_EQ(radio.id, ids[k]);
    EXPECT_EQ(radio.class_name, "Button");
    EXPECT_EQ(radio.title, zelmor::TemplateName{texts[k]});
    EXPECT_EQ(radio.style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTORADIOBUTTON));
    EXPECT_EQ(has(radio.style, WS_GROUP), k == 0);
    EXPECT_EQ(has(radio.style, WS_TABSTOP), k == 0);
    expect_inside(t, radio);
  }
  EXPECT_TRUE(has(t.items[start + 4].style, WS_GROUP)) << "the group ends after the four";
  // They stand in a group box, one under the other.
  const zelmor::DialogItemTemplate& box = t.items.front();
  EXPECT_EQ(box.style & BS_TYPEMASK, static_cast<DWORD>(BS_GROUPBOX));
  EXPECT_EQ(box.title, zelmor::TemplateName{"What size feet do you have"});
  for (size_t k = 0; k < 4; ++k) {
    const zelmor::DialogItemTemplate& radio = t.items[start + k];
    EXPECT_GT(radio.y, box.y);
    EXPECT_LT(radio.y + radio.cy, box.y + box.cy);
    if (k > 0) {
      EXPECT_GT(radio.y, t.items[start + k - 1].y);
    }
  }
}

TEST_F(DemoResources, StringTableHoldsTheEightTexts) {
  const std::pair<UINT, const char*> expected[] = {
      {1, "OK"},
      {2, "True"},
      {3, "False"},
      {4, "Property"},
      {5, "Value"},
      {6, "Please specify a folder"},
      {7, "Please specify a file"},
      {8, "All Files (*.*)|*.*||"},
  };
  for (const auto& [id, text] : expected) {
    const char* found = FindStringTableEntry(id);
    ASSERT_NE(found, nullptr) << id;
    EXPECT_STREQ(found, text) << id;
  }
}

TEST_F(DemoResources, ManifestAsksForNoCommonControlsAssembly) {
  ResourceData manifest = zelmor::find_resource(ZELMOR_RT_MANIFEST, 1);
  ASSERT_TRUE(manifest);
  std::string text(reinterpret_cast<const char*>(manifest.bytes), manifest.size);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("</assembly>"), std::string::npos);
  EXPECT_EQ(text.find("Common-Controls"), std::string::npos);
}

// The icon file: a directory of nine entries, each a bitmap with a doubled height (colour
// image, then the AND mask) of the size and depth its entry names.
TEST_F(DemoResources, IconHoldsNineImagesOfThreeSizesAndThreeDepths) {
  ResourceData ico = zelmor::find_resource(ZELMOR_RT_ICON_FILE, 128);
  ASSERT_TRUE(ico);
  ASSERT_GE(ico.size, 6u);
  EXPECT_EQ(u16(ico, 0), 0u);
  EXPECT_EQ(u16(ico, 2), 1u);  // an icon, not a cursor
  ASSERT_EQ(u16(ico, 4), 9u);
  std::set<std::pair<unsigned, unsigned>> seen;
  for (size_t i = 0; i < 9; ++i) {
    const size_t entry = 6 + 16 * i;
    const unsigned size = ico.bytes[entry];
    const unsigned bpp = u16(ico, entry + 6);
    SCOPED_TRACE(std::to_string(size) + " px, " + std::to_string(bpp) + " bpp");
    EXPECT_EQ(ico.bytes[entry + 1], size);
    EXPECT_EQ(ico.bytes[entry + 2], bpp == 4 ? 16 : 0);  // colour count
    EXPECT_EQ(u16(ico, entry + 4), 1u);                  // planes
    seen.insert({size, bpp});

    const size_t length = u32(ico, entry + 8);
    const size_t at = u32(ico, entry + 12);
    ASSERT_LE(at + length, ico.size);
    const size_t palette = bpp <= 8 ? (size_t{1} << bpp) * 4 : 0;
    const size_t colour_bytes = (size * bpp + 31) / 32 * 4 * size;
    const size_t mask_bytes = (size + 31) / 32 * 4 * size;
    EXPECT_EQ(length, 40 + palette + colour_bytes + mask_bytes);
    EXPECT_EQ(u32(ico, at), 40u);
    EXPECT_EQ(u32(ico, at + 4), size);
    EXPECT_EQ(u32(ico, at + 8), 2 * size);
    EXPECT_EQ(u16(ico, at + 14), bpp);
    EXPECT_EQ(u32(ico, at + 16), 0u);  // uncompressed

    if (bpp == 32) {
      // True colour carries real alpha: opaque, clear and partly clear (shadow) pixels.
      std::set<int> kinds;
      for (size_t p = 0; p < size * size; ++p) {
        BYTE alpha = ico.bytes[at + 40 + 4 * p + 3];
        kinds.insert(alpha == 0 ? 0 : alpha == 255 ? 2 : 1);
      }
      EXPECT_EQ(kinds.size(), 3u);
    }
  }
  std::set<std::pair<unsigned, unsigned>> expected;
  for (unsigned size : {16u, 32u, 48u})
    for (unsigned bpp : {4u, 8u, 32u}) expected.insert({size, bpp});
  EXPECT_EQ(seen, expected);
}

TEST_F(DemoResources, RowStripIsA16ColourBitmapOfElevenImages) {
  ResourceData bmp = zelmor::find_resource(ZELMOR_RT_BITMAP, 129);
  ASSERT_TRUE(bmp);
  ASSERT_GE(bmp.size, 14u + 40u + 64u);
  EXPECT_EQ(bmp.bytes[0], 'B');
  EXPECT_EQ(bmp.bytes[1], 'M');
  EXPECT_EQ(u32(bmp, 2), bmp.size);
  const size_t pixels = u32(bmp, 10);
  EXPECT_EQ(u32(bmp, 14), 40u);
  EXPECT_EQ(u32(bmp, 18), 176u);
  EXPECT_EQ(u32(bmp, 22), 19u);  // positive: bottom row first
  EXPECT_EQ(u16(bmp, 26), 1u);
  EXPECT_EQ(u16(bmp, 28), 4u);
  EXPECT_EQ(u32(bmp, 30), 0u);  // uncompressed

  const BYTE standard[16][3] = {
      {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
      {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
      {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
  };
  for (size_t i = 0; i < 16; ++i) {
    const size_t at = 54 + 4 * i;  // blue, green, red, reserved
    EXPECT_EQ(bmp.bytes[at + 2], standard[i][0]) << "colour " << i;
    EXPECT_EQ(bmp.bytes[at + 1], standard[i][1]) << "colour " << i;
    EXPECT_EQ(bmp.bytes[at], standard[i][2]) << "colour " << i;
  }

  // Every 16-pixel cell holds a picture on a transparent (magenta, colour 13) ground.
  const size_t stride = 88;
  ASSERT_EQ(pixels, 54u + 64u);
  ASSERT_GE(bmp.size, pixels + stride * 19);
  for (size_t cell = 0; cell < 11; ++cell) {
    size_t clear = 0;
    for (size_t y = 0; y < 19; ++y) {
      for (size_t x = cell * 16; x < cell * 16 + 16; ++x) {
        BYTE two = bmp.bytes[pixels + y * stride + x / 2];
        clear += ((x % 2 ? two & 15 : two >> 4) == 13);
      }
    }
    EXPECT_GT(clear, 0u) << "image " << cell;
    EXPECT_LT(clear, 16u * 19u - 32u) << "image " << cell;
  }
}

}  // namespace
