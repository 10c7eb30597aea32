// The desktop's scale: how many device pixels one logical pixel (96 dots per inch) takes.
//
// The sources, strongest first; the first one that gives a usable value decides:
//   1. ZELMOR_SCALE, the program's own override: "1.5", "2" or "150%".
//   2. GDK_SCALE, the whole-number scale the desktop gives its programs.
//   3. Xft.dpi in the X resource database, divided by 96.
//   4. The display's own resolution as SDL measures it, divided by 96. Monitors misreport
//      their size often, so this one is rounded down.
// With none of them the scale is 1. Scales are rounded to quarters (1, 1.25, 1.5, ...) and
// kept between 1 and 4; a value that cannot be read, or is out of range for an override
// (ZELMOR_SCALE or GDK_SCALE below 1 or above 4), is passed over for the next source.
#pragma once

#include <string>

namespace zelmor {

// What the desktop says about its scale. Empty texts and a display_dpi of 0 are absent.
struct ScaleSources {
  std::string zelmor_scale;  // ZELMOR_SCALE
  std::string gdk_scale;     // GDK_SCALE
  std::string xft_dpi;       // the value of Xft.dpi
  double display_dpi = 0;    // dots per inch of the display, 0 when unknown
};

// Which source decided.
enum class ScaleSource { none, zelmor_scale, gdk_scale, xft_dpi, display_dpi };

struct ScaleChoice {
  double scale = 1.0;
  ScaleSource source = ScaleSource::none;
};

// The scale the sources give, by the order above.
ScaleChoice choose_scale(const ScaleSources& sources);

// The value of Xft.dpi in the text of an X resource database ("Xft.dpi:\t144\n..."), or an
// empty text when it has none.
std::string xft_dpi_from_resources(const std::string& resources);

// ZELMOR_SCALE and GDK_SCALE from the environment, and Xft.dpi from the X server's resource
// database when DISPLAY names a server that answers. display_dpi is left to the caller.
ScaleSources desktop_scale_sources();

}  // namespace zelmor
