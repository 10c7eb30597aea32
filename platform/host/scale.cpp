/*
 * Turns texts from the environment and the X server into one scale factor. Gathering and deciding
 * are apart: desktop_scale_sources collects the raw texts, and choose_scale parses them, working
 * from its argument alone. Each parsing helper answers nullopt for text it cannot use, which lets
 * the choice fall to the next source.
 */
#include "platform/host/scale.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace zelmor {

namespace {

constexpr double kMaxScale = 4.0;
constexpr double kLogicalDpi = 96.0;

// A whole number or a decimal fraction, nothing else around it but blanks.
std::optional<double> read_number(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  if (*begin == '\0') return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(begin, &end);
  // The finite test refuses "inf" and "nan", which strtod accepts, and numbers too large for a
  // double.
  if (end == begin || !std::isfinite(value)) return std::nullopt;
  std::string rest(end);
  if (rest.find_first_not_of(" \t\r\n") != std::string::npos) return std::nullopt;
  return value;
}

double to_quarters(double scale) { return std::round(scale * 4.0) / 4.0; }
double clamp_scale(double scale) { return std::min(kMaxScale, std::max(1.0, scale)); }

// An override: a scale, or a percentage with '%'. Out of range is no answer.
std::optional<double> override_scale(const std::string& text) {
  std::string number = text;
  double unit = 1.0;
  // The sign counts only as the last character: "150%" gives 150 / 100 = 1.5, while "150% " keeps
  // its sign and read_number refuses it.
  if (size_t percent = number.find('%'); percent != std::string::npos && percent + 1 == number.size()) {
    number.erase(percent);
    unit = 100.0;
  }
  std::optional<double> value = read_number(number);
  if (!value) return std::nullopt;
  double scale = to_quarters(*value / unit);
  // The range is tested after rounding: 4.1 becomes 4 and passes, 4.2 becomes 4.25 and is refused.
  if (scale < 1.0 || scale > kMaxScale) return std::nullopt;
  return scale;
}

std::optional<double> gdk_scale(const std::string& text) {
  std::optional<double> value = read_number(text);
  // A fraction is refused, not rounded, so "1.5" here leaves the choice to the next source.
  if (!value || *value != std::floor(*value) || *value < 1.0 || *value > kMaxScale) return std::nullopt;
  return *value;
}

std::optional<double> dpi_scale(const std::string& text) {
  std::optional<double> dpi = read_number(text);
  if (!dpi || *dpi <= 0) return std::nullopt;
  // Out of range is clamped here, not refused: 72 dpi gives 0.75 and so 1, 480 dpi gives 5 and so
  // 4.
  return clamp_scale(to_quarters(*dpi / kLogicalDpi));
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The X server's resource database as text, empty without a server.
std::string x_resources() {
  if (environment("DISPLAY").empty()) return {};
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  const char* text = XResourceManagerString(display);
  // The text belongs to the display connection, so it is copied before the connection closes.
  std::string out = text ? text : "";
  XCloseDisplay(display);
  return out;
}

}  // namespace

ScaleChoice choose_scale(const ScaleSources& sources) {
  if (std::optional<double> s = override_scale(sources.zelmor_scale)) return {*s, ScaleSource::zelmor_scale};
  if (std::optional<double> s = gdk_scale(sources.gdk_scale)) return {*s, ScaleSource::gdk_scale};
  if (std::optional<double> s = dpi_scale(sources.xft_dpi)) return {*s, ScaleSource::xft_dpi};
  if (sources.display_dpi > 0 && std::isfinite(sources.display_dpi)) {
    // 143 dpi is 1.49, which gives 1.25 here where rounding to the nearest quarter would give 1.5.
    double scale = std::floor(sources.display_dpi / kLogicalDpi * 4.0) / 4.0;
    return {clamp_scale(scale), ScaleSource::display_dpi};
  }
  return {};
}

std::string xft_dpi_from_resources(const std::string& resources) {
  // Plain string scanning: a string stream would set up the C++ locale machinery, start-up
  // work that nothing else in a program needs.
  const std::string_view key = "Xft.dpi:";
  std::string_view rest = resources;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline must empty the rest: npos + 1 wraps to 0 and the loop would
    // never end.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.substr(0, key.size()) != key) continue;
    std::string_view value = line.substr(key.size());
    size_t first = value.find_first_not_of(" \t");
    size_t last = value.find_last_not_of(" \t\r");
    return first == std::string_view::npos ? std::string() : std::string(value.substr(first, last - first + 1));
  }
  return {};
}

// The trial choice sees only the two overrides, so one that is set but unusable still leads to the
// X server.
ScaleSources desktop_scale_sources() {
  ScaleSources sources;
  sources.zelmor_scale = environment("ZELMOR_SCALE");
  sources.gdk_scale = environment("GDK_SCALE");
  // The X server is asked only when nothing stronger decides.
  if (choose_scale(sources).source != ScaleSource::none) return sources;
  sources.xft_dpi = xft_dpi_from_resources(x_resources());
  return sources;
}

}  // namespace zelmor
