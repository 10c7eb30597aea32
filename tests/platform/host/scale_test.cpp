// Finding the desktop's scale from its sources, strongest first.
#include "platform/host/scale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zelmor::ScaleSource;
using zelmor::ScaleSources;

// A row fills the sources in order of strength: ZELMOR_SCALE, GDK_SCALE, Xft.dpi, then the
// display's measured dpi. The first usable one decides and is named in the result. A dpi is
// divided by 96, so 144 gives 1.5. A measured 140 gives 1.458 and goes down to 1.25, though the
// nearest quarter is 1.5. Limits differ by source: an Xft.dpi of 960 would be 10 and is held to 4,
// but a ZELMOR_SCALE of 9 is passed over.
TEST(ScaleTest, TheStrongestUsableSourceDecides) {
  struct Case {
    ScaleSources sources;
    double scale;
    ScaleSource source;
  } cases[] = {
      {{}, 1.0, ScaleSource::none},
      {{"2", "3", "144", 288}, 2.0, ScaleSource::zelmor_scale},
      {{"150%", "", "", 0}, 1.5, ScaleSource::zelmor_scale},
      {{"1", "2", "192", 0}, 1.0, ScaleSource::zelmor_scale},  // the override can also say 100 %
      {{"1.3", "", "", 0}, 1.25, ScaleSource::zelmor_scale},   // to the nearest quarter
      {{"", "2", "96", 0}, 2.0, ScaleSource::gdk_scale},
      {{"", "", "144", 0}, 1.5, ScaleSource::xft_dpi},
      {{"", "", "192", 192}, 2.0, ScaleSource::xft_dpi},
      {{"", "", "120.5", 0}, 1.25, ScaleSource::xft_dpi},
      {{"", "", "72", 0}, 1.0, ScaleSource::xft_dpi},       // never below 1
      {{"", "", "960", 0}, 4.0, ScaleSource::xft_dpi},      // nor above 4
      {{"", "", "", 140}, 1.25, ScaleSource::display_dpi},  // a measured size is rounded down
      {{"", "", "", 100}, 1.0, ScaleSource::display_dpi},
      // Unreadable or out-of-range values are passed over for the next source.
      {{"big", "2", "", 0}, 2.0, ScaleSource::gdk_scale},
      {{"0.5", "", "144", 0}, 1.5, ScaleSource::xft_dpi},
      {{"9", "", "", 0}, 1.0, ScaleSource::none},
      {{"2x", "", "", 0}, 1.0, ScaleSource::none},
      {{"", "1.5", "192", 0}, 2.0, ScaleSource::xft_dpi},  // GDK_SCALE is a whole number
      {{"", "0", "", 0}, 1.0, ScaleSource::none},
      {{"", "", "-96", 0}, 1.0, ScaleSource::none},
  };
  for (const Case& c : cases) {
    zelmor::ScaleChoice choice = zelmor::choose_scale(c.sources);
    SCOPED_TRACE("ZELMOR_SCALE='" + c.sources.zelmor_scale + "' GDK_SCALE='" + c.sources.gdk_scale + "' Xft.dpi='" +
                 c.sources.xft_dpi + "' display " + std::to_string(c.sources.display_dpi));
    EXPECT_DOUBLE_EQ(choice.scale, c.scale);
    EXPECT_EQ(choice.source, c.source);
  }
}

// The value is what follows the exact name Xft.dpi, without the tabs, spaces and carriage return
// around it. Xft.dpix and the wildcard *dpi do not count. A missing entry gives an empty string,
// which choose_scale passes over like an unset source.
TEST(ScaleTest, XftDpiIsReadFromTheResourceDatabase) {
  struct Case {
    const char* resources;
    const char* dpi;
  } cases[] = {
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", "144"},
      {"Xft.dpi: 192", "192"},
      {"Xft.dpi:\t120 \r\n", "120"},
      {"Xft.dpix:\t144\n*dpi:\t144\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zelmor::xft_dpi_from_resources(c.resources), c.dpi) << c.resources;
  }
}

}  // namespace
