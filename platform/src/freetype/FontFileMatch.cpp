#include "freetype/FontFileMatch.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstdlib>

#include "posix/SharedLibrary.h"

namespace plat {

namespace {

// The font configuration library's functions, opened with the first face asked for.
#define ZK5_FONTCONFIG_FUNCTIONS(F) \
  F(FcConfigSubstitute) F(FcDefaultSubstitute) F(FcFini) F(FcFontMatch) F(FcPatternAddBool) F(FcPatternAddInteger) \
  F(FcPatternAddString) F(FcPatternCreate) F(FcPatternDestroy) F(FcPatternGetInteger) F(FcPatternGetString)
struct FontconfigApi {
  ZK5_FONTCONFIG_FUNCTIONS(ZK5_LIBRARY_FUNCTION)
  template <typename Visit> void forEachFunction(Visit visit) { ZK5_FONTCONFIG_FUNCTIONS(ZK5_LIBRARY_VISIT) }
};

const FontconfigApi& api() { return libraryTable<FontconfigApi>("libfontconfig.so.1"); }

// The library builds its configuration on the first match and keeps it until
// FcFini, which the program's exit calls. So no block of the library is left
// at the end for the leak checker, which would otherwise look each one's
// allocating code up in the debug information, at every exit, to match it
// against its suppressions.
const FontconfigApi& fontconfig() {
  static const bool bFinishAtExit = [] {
    api();
    return std::atexit([] { api().FcFini(); }) == 0;
  }();
  (void)bFinishAtExit;
  return api();
}

std::string toUtf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool sameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The family and style that stand for a face name.
struct FaceRequest {
  std::string family;
  int weight = FC_WEIGHT_REGULAR;
  int width = FC_WIDTH_NORMAL;
};

FaceRequest requestFor(std::u16string_view faceName) {
  if (sameNameIgnoringCase(faceName, u"Arial")) return {"Liberation Sans", FC_WEIGHT_REGULAR, FC_WIDTH_NORMAL};
  if (sameNameIgnoringCase(faceName, u"Impact")) return {"DejaVu Sans", FC_WEIGHT_BOLD, FC_WIDTH_CONDENSED};
  // Trailing style words ask for that style of the family before them.
  FaceRequest request{std::string(), FC_WEIGHT_REGULAR, FC_WIDTH_NORMAL};
  for (bool bStripped = true; bStripped;) {
    bStripped = false;
    const struct {
      std::u16string_view word;
      int* field;
      int value;
    } styles[] = {{u" Bold", &request.weight, FC_WEIGHT_BOLD}, {u" Condensed", &request.width, FC_WIDTH_CONDENSED}};
    for (const auto& style : styles) {
      if (faceName.size() > style.word.size() &&
          sameNameIgnoringCase(faceName.substr(faceName.size() - style.word.size()), style.word)) {
        faceName.remove_suffix(style.word.size());
        *style.field = style.value;
        bStripped = true;
      }
    }
  }
  request.family = toUtf8(faceName);
  return request;
}

} // namespace

bool FontFileMatch::find(std::u16string_view faceName) {
  const FaceRequest request = requestFor(faceName);
  FcPattern* pattern = fontconfig().FcPatternCreate();
  if (!pattern) return false;
  fontconfig().FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  fontconfig().FcPatternAddInteger(pattern, FC_WEIGHT, request.weight);
  fontconfig().FcPatternAddInteger(pattern, FC_WIDTH, request.width);
  fontconfig().FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  fontconfig().FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  fontconfig().FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  fontconfig().FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcPattern* match = fontconfig().FcFontMatch(nullptr, pattern, &result);
  fontconfig().FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  const bool bFound = fontconfig().FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file && *file;
  if (bFound) {
    path = reinterpret_cast<const char*>(file);
    int number = 0;
    index = fontconfig().FcPatternGetInteger(match, FC_INDEX, 0, &number) == FcResultMatch ? number : 0;
  }
  fontconfig().FcPatternDestroy(match);
  return bFound;
}

} // namespace plat
