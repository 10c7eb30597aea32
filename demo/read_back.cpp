/*
 * Runs the dialog and, if it was closed with OK, prints the exchanged members as one "name: value"
 * line each. The helpers above exchanged_values turn colours, fonts, dates, times and addresses
 * into fixed text forms that don't depend on the user's locale settings.
 */
#include "demo/read_back.h"

#include <utility>

namespace {

// A COLORREF keeps red in its lowest byte, so the parts are taken out one by one: RGB(255, 128, 0)
// gives "#FF8000". That is seven characters, and the terminator fills the eighth.
std::string colour_text(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

std::string font_text(const LOGFONT& font) {
  std::string effects;
  if (font.lfItalic) effects += " italic";
  if (font.lfUnderline) effects += " underline";
  if (font.lfStrikeOut) effects += " strikeout";
  if (effects.empty()) effects = " none";
  // The precision limits the face name to its array, even if no terminator is found there.
  char text[128];
  std::snprintf(text, sizeof text, "%.*s, height %ld, weight %ld, effects%s", LF_FACESIZE, font.lfFaceName,
                static_cast<long>(font.lfHeight), static_cast<long>(font.lfWeight), effects.c_str());
  return text;
}

std::string date_text(const SYSTEMTIME& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", when.wYear, when.wMonth, when.wDay);
  return text;
}

std::string time_text(const SYSTEMTIME& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", when.wHour, when.wMinute, when.wSecond);
  return text;
}

std::string address_text(DWORD address) {
  char text[32];
  std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", static_cast<unsigned long>((address >> 24) & 0xFF),
                static_cast<unsigned long>((address >> 16) & 0xFF), static_cast<unsigned long>((address >> 8) & 0xFF),
                static_cast<unsigned long>(address & 0xFF));
  return text;
}

}  // namespace

std::string exchanged_values(const CAppDlg& dlg) {
  const std::pair<const char*, std::string> lines[] = {
      {"m_strFirstName", dlg.m_strFirstName.GetString()},
      {"m_strDayOfWeek", dlg.m_strDayOfWeek.GetString()},
      {"m_strRating", dlg.m_strRating.GetString()},
      {"m_clrColor", colour_text(dlg.m_clrColor)},
      {"m_lfFont", font_text(dlg.m_lfFont)},
      {"m_strFontName", dlg.m_strFontName.GetString()},
      {"m_bBoolean", dlg.m_bBoolean ? "TRUE" : "FALSE"},
      {"m_stDate", date_text(dlg.m_stDate)},
      {"m_stTime", time_text(dlg.m_stTime)},
      {"m_dwIP", address_text(dlg.m_dwIP)},
  };
  std::string text;
  for (const auto& [member, value] : lines) text += std::string(member) + ": " + value + "\n";
  return text;
}

// The members hold the edited values only after OK has run the save exchange, so any other result
// prints nothing. The dialog's result is passed on either way.
INT_PTR run_and_report(CAppDlg& dlg, std::FILE* out) {
  INT_PTR result = dlg.DoModal();
  if (result == IDOK) {
    std::fputs(exchanged_values(dlg).c_str(), out);
    std::fflush(out);
  }
  return result;
}
