// Font enumeration over the faces fontconfig knows, plus the well-known faces that it serves
// with a metric-compatible installed family.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/gdi/objects.h"

namespace zelmor::gdi {

namespace {

// A face for which fontconfig reports no style, weight or slant keeps these defaults and so counts
// as an upright face of normal weight.
struct FaceStyle {
  std::string style;
  int weight = FW_NORMAL;
  bool italic = false;
};

// Styles differ in weight or italic. After list_families() has sorted them, the one nearest to
// upright normal comes first, and enumerate() relies on that.
struct FaceFamily {
  std::string name;
  bool fixed = false;
  std::vector<FaceStyle> styles;
};

// Well-known faces and the installed family that stands in for each.
struct Alias {
  const char* face;
  const char* served_by;
};
constexpr Alias kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

std::string lower(std::string s) {
  // The cast matters for UTF-8 names: std::tolower is undefined for negative values other than
  // EOF, which a signed char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The family fontconfig picks for a name after its own substitutions.
std::string matched_family(const char* name) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  // FcFontMatch expects both substitutions to have been applied to the pattern first. This one
  // applies the configuration's rules, which is where a face gets mapped to a substitute.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string family;
  FcChar8* value = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
    family = reinterpret_cast<char*>(value);
  // The string in value belongs to match, so family has to be copied before this call.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

// The first style with a given weight and slant wins, whatever its name: after an upright 400
// "Regular", an upright 400 "Condensed" is dropped.
void add_style(FaceFamily& family, const FaceStyle& style) {
  for (const FaceStyle& s : family.styles) {
    if (s.weight == style.weight && s.italic == style.italic) return;
  }
  family.styles.push_back(style);
}

std::map<std::string, FaceFamily> list_families() {
  std::map<std::string, FaceFamily> families;  // by lower-case name
  FcPattern* pattern = FcPatternCreate();
  // The listed patterns carry only the properties named here, so a property read in the loop must
  // also be in this set.
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    FaceStyle style;
    FcChar8* text = nullptr;
    if (FcPatternGetString(font, FC_STYLE, 0, &text) == FcResultMatch) style.style = reinterpret_cast<char*>(text);
    int value = 0;
    // Fontconfig has its own weight scale, on which bold is 200; the conversion gives the 700 that
    // LOGFONT uses.
    if (FcPatternGetInteger(font, FC_WEIGHT, 0, &value) == FcResultMatch) style.weight = FcWeightToOpenType(value);
    if (FcPatternGetInteger(font, FC_SLANT, 0, &value) == FcResultMatch) style.italic = value != FC_SLANT_ROMAN;
    // Character-cell fonts rank above FC_MONO and count as fixed; dual-width ones rank below it
    // and do not.
    bool fixed = FcPatternGetInteger(font, FC_SPACING, 0, &value) == FcResultMatch && value >= FC_MONO;
    // One font can carry several family names, and each gets its own entry with this style.
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &text) == FcResultMatch; ++n) {
      std::string name = reinterpret_cast<char*>(text);
      // A name must leave room for the terminating zero in lfFaceName. A truncated one could not
      // be found again by enumerate().
      if (name.empty() || name.size() >= LF_FACESIZE) continue;
      FaceFamily& family = families[lower(name)];
      family.name = name;
      family.fixed = family.fixed || fixed;
      add_style(family, style);
    }
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  for (const Alias& alias : kAliases) {
    auto served = families.find(lower(alias.served_by));
    // An installed family with the well-known name takes precedence over the alias.
    if (served == families.end() || families.count(lower(alias.face))) continue;
    // The installed substitute alone is not enough: if the configuration maps the face to another
    // family, the alias is left out.
    if (lower(matched_family(alias.face)) != lower(alias.served_by)) continue;
    FaceFamily family = served->second;
    family.name = alias.face;
    families[lower(alias.face)] = family;
  }
  for (auto& [key, family] : families) {
    std::sort(family.styles.begin(), family.styles.end(), [](const FaceStyle& a, const FaceStyle& b) {
      // Smaller is nearer to regular: upright 400 scores 0, upright 700 scores 300 and italic 400
      // scores 1000, so upright styles precede italic ones. Running after the alias loop, the sort
      // covers the copied families too.
      return std::abs(a.weight - FW_NORMAL) + a.italic * 1000 < std::abs(b.weight - FW_NORMAL) + b.italic * 1000;
    });
  }
  return families;
}

const std::map<std::string, FaceFamily>& families() {
  // Built once, on first use, so fonts installed later do not appear while the program runs.
  // References into the map stay valid.
  static const std::map<std::string, FaceFamily> list = list_families();
  return list;
}

BYTE pitch_and_family(const FaceFamily& family) {
  if (family.fixed) return FIXED_PITCH | FF_MODERN;
  std::string name = lower(family.name);
  // Excluding "sans" keeps names such as "Sans Serif" out of the roman class.
  bool serif = (name.find("serif") != std::string::npos && name.find("sans") == std::string::npos) ||
               name.find("times") != std::string::npos;
  return VARIABLE_PITCH | (serif ? FF_ROMAN : FF_SWISS);
}

// Cuts s to size - 1 bytes so that the zero fill leaves a terminator; size must be at least 1.
void copy_text(BYTE* out, size_t size, const std::string& s) {
  std::memset(out, 0, size);
  std::memcpy(out, s.data(), std::min(size - 1, s.size()));
}

// Describes one style of a family as the enumeration callback sees it.
void describe(const FaceFamily& family, const FaceStyle& style, ENUMLOGFONTEX* elf, NEWTEXTMETRICEX* ntm) {
  *elf = ENUMLOGFONTEX{};
  *ntm = NEWTEXTMETRICEX{};
  LOGFONT& lf = elf->elfLogFont;
  // Negative asks for an em height of 16 pixels, the value reported in ntmSizeEM below.
  lf.lfHeight = -16;
  lf.lfWeight = style.weight;
  lf.lfItalic = style.italic ? 1 : 0;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfOutPrecision = 3;
  lf.lfClipPrecision = 2;
  lf.lfQuality = 1;
  lf.lfPitchAndFamily = pitch_and_family(family);
  std::strncpy(lf.lfFaceName, family.name.c_str(), LF_FACESIZE - 1);
  std::shared_ptr<FontObject> font = make_font(lf);
  const TEXTMETRIC& tm = font_metrics(*font);
  static_cast<TEXTMETRIC&>(ntm->ntmTm) = tm;
  ntm->ntmTm.ntmSizeEM = 16;
  ntm->ntmTm.ntmCellHeight = static_cast<UINT>(tm.tmHeight);
  ntm->ntmTm.ntmAvgWidth = static_cast<UINT>(tm.tmAveCharWidth);
  ntm->ntmFontSig.fsCsb[0] = 1;  // Latin 1
  // Changed only after the font has been made: the callback receives the positive cell height
  // instead of the requested em height.
  lf.lfHeight = tm.tmHeight;
  std::string full = family.name;
  // Plain styles add nothing to the full name: "Arial" stays as it is, while its "Bold" style
  // becomes "Arial Bold".
  if (!style.style.empty() && style.style != "Regular" && style.style != "Book") full += " " + style.style;
  copy_text(elf->elfFullName, sizeof(elf->elfFullName), full);
  copy_text(elf->elfStyle, sizeof(elf->elfStyle), style.style);
  copy_text(elf->elfScript, sizeof(elf->elfScript), "Western");
}

// One call per family (no name) or per style of the named family.
int enumerate(HDC hdc, const char* name, FONTENUMPROC proc, LPARAM lparam) {
  if (!find_dc(hdc) || !proc) return 0;
  // This is also the answer when the named family is unknown and proc is never called.
  int answer = 1;
  // Both structures are refilled for each call, so a callback must copy what it wants to keep.
  ENUMLOGFONTEX elf;
  NEWTEXTMETRICEX ntm;
  if (!name || !*name) {
    for (const auto& [key, family] : families()) {
      if (family.styles.empty()) continue;
      describe(family, family.styles.front(), &elf, &ntm);
      answer = proc(&elf.elfLogFont, &ntm.ntmTm, TRUETYPE_FONTTYPE, lparam);
      if (answer == 0) return 0;
    }
    return answer;
  }
  auto found = families().find(lower(name));
  if (found == families().end()) return answer;
  for (const FaceStyle& style : found->second.styles) {
    describe(found->second, style, &elf, &ntm);
    answer = proc(&elf.elfLogFont, &ntm.ntmTm, TRUETYPE_FONTTYPE, lparam);
    if (answer == 0) return 0;
  }
  return answer;
}

}  // namespace

}  // namespace zelmor::gdi

int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC proc, LPARAM lparam) {
  return zelmor::gdi::enumerate(hdc, family, proc, lparam);
}

int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM lparam) {
  return zelmor::gdi::enumerate(hdc, face, proc, lparam);
}

// Only the face name of the filter counts; its other fields and the flags are ignored. A null
// filter or an empty face name lists all families.
int EnumFontFamiliesEx(HDC hdc, LPLOGFONT filter, FONTENUMPROC proc, LPARAM lparam, DWORD) {
  return zelmor::gdi::enumerate(hdc, filter ? filter->lfFaceName : nullptr, proc, lparam);
}
