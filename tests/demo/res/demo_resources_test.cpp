#include "demo/res/resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "demo/res/resource.h"
#include "platform/base/cstring.h"
#include "platform/base/resources.h"
#include "platform/controls/dialog_template.h"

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

struct ExpectedControl {
  const char* class_name;
  int id;
  const char* text;
  short x, y, cx, cy;
  DWORD style;
};

void expect_controls(const DialogTemplate& t, const std::vector<ExpectedControl>& expected) {
  ASSERT_EQ(t.items.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const ExpectedControl& e = expected[i];
    const zelmor::DialogItemTemplate& item = t.items[i];
    SCOPED_TRACE(e.text);
    EXPECT_EQ(item.class_name, e.class_name);
    EXPECT_EQ(item.id, e.id);
    EXPECT_EQ(item.title, zelmor::TemplateName{e.text});
    EXPECT_EQ(item.x, e.x);
    EXPECT_EQ(item.y, e.y);
    EXPECT_EQ(item.cx, e.cx);
    EXPECT_EQ(item.cy, e.cy);
    EXPECT_EQ(item.style, e.style);
    EXPECT_EQ(item.ex_style, 0u);
    EXPECT_EQ(item.help_id, 0u);
    EXPECT_TRUE(item.creation_data.empty());
  }
}

DialogTemplate load(UINT id) {
  DialogTemplate t;
  std::string error;
  EXPECT_TRUE(zelmor::load_dialog_template(id, &t, &error)) << error;
  return t;
}

TEST_F(DemoResources, MainDialogTemplateIsTheExtendedLayoutOfTheTable) {
  DialogTemplate t = load(102);
  EXPECT_TRUE(t.extended);
  EXPECT_EQ(t.help_id, 0u);
  EXPECT_EQ(t.ex_style, 0x00040000u);
  EXPECT_EQ(t.style, 0x90C800C0u);
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(t.y, 0);
  EXPECT_EQ(t.cx, 359);
  EXPECT_EQ(t.cy, 258);
  EXPECT_TRUE(t.menu.is_none());
  EXPECT_TRUE(t.window_class.is_none());
  EXPECT_EQ(t.caption, "Test app for CZelmorCtrl");
  EXPECT_EQ(t.point_size, 8);
  EXPECT_EQ(t.weight, 0);
  EXPECT_EQ(t.italic, 0);
  EXPECT_EQ(t.charset, 1);
  EXPECT_EQ(t.face, "MS Sans Serif");
  expect_controls(t, {
      {"Static", -1, "Example Zelmor control", 7, 7, 90, 8, 0x50020000},
      {"Button", 1, "OK", 242, 237, 50, 14, 0x50010001},
      {"Button", 2, "Cancel", 302, 237, 50, 14, 0x50010000},
      {"SysListView32", 1011, "List1", 7, 20, 345, 214, 0x50810001},
  });
}

TEST_F(DemoResources, ShoeSizeDialogTemplateIsTheClassicLayoutOfTheTable) {
  DialogTemplate t = load(130);
  EXPECT_FALSE(t.extended);
  EXPECT_EQ(t.ex_style, 0u);
  EXPECT_EQ(t.style, 0x80C800C0u);
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(t.y, 0);
  EXPECT_EQ(t.cx, 236);
  EXPECT_EQ(t.cy, 159);
  EXPECT_TRUE(t.menu.is_none());
  EXPECT_TRUE(t.window_class.is_none());
  EXPECT_EQ(t.caption, "Shoe Editor Sample Dialog");
  EXPECT_EQ(t.point_size, 8);
  EXPECT_EQ(t.face, "MS Sans Serif");
  expect_controls(t, {
      {"Button", -1, "What size feet do you have", 7, 19, 222, 102, 0x50000007},
      {"Button", 1013, "Small", 31, 36, 33, 10, 0x50030009},
      {"Button", 1014, "Medium", 31, 56, 41, 10, 0x50000009},
      {"Button", 1015, "Large", 31, 76, 34, 10, 0x50000009},
      {"Button", 1016, "Extra Large", 31, 96, 52, 10, 0x50000009},
      {"Button", 1, "OK", 122, 138, 50, 14, 0x50030001},
      {"Button", 2, "Cancel", 179, 138, 50, 14, 0x50010000},
  });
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
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
      {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
      {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
      {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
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
