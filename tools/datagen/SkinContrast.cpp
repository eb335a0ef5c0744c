/*
 * Reads the text rows of a manifest into one Row for each pairing of colour and skin, then finds
 * the lowest contrast each colour has over its rectangle of the sheet's picture. readRows checks
 * skin numbers and rectangles, so measure can index the sheet's skins directly; a Row made in
 * another way must keep the same rules. measure builds a Figure from contrast and bestContrast,
 * and problemOf and describe turn it into text. No state is kept between calls.
 */
#include "SkinContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/StringUtils.h"
#include "gfx/MemoryImageFile.h"

namespace {

double linear(double channel) {
  const double c = channel / 255.0;
  // Channels up to 0.04045 of full scale take the straight part of the sRGB curve and the rest the
  // power part: whole channels 0 to 10 are divided by 12.92, and 11 (0.0431) is the first to use
  // the power.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }

// The colour laid by its alpha over the opaque colour beneath (0xRRGGBB), per channel.
void over(uint32_t argb, const double beneath[3], double out[3]) {
  const double a = double(argb >> 24) / 255.0;
  for (int k = 0; k < 3; ++k) out[k] = a * double(argb >> (16 - 8 * k) & 0xFF) + (1.0 - a) * beneath[k];
}

double ratio(const double text[3], const double background[3]) {
  const double lt = luminance(text[0], text[1], text[2]), lb = luminance(background[0], background[1], background[2]);
  // Ordering by luminance makes the ratio the same for light on dark as for dark on light. It runs
  // from 1 for equal colours to 21 for black and white, 1.05 / 0.05.
  return (std::max(lt, lb) + 0.05) / (std::min(lt, lb) + 0.05);
}

bool parseNumber(const std::string& word, int& value) {
  // Five digits at most keep std::stoi within int, and the sum of two such numbers too; a sign or
  // an empty word is refused.
  if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoi(word);
  return true;
}

std::string hex(uint32_t colour) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", colour);
  return text;
}

} // namespace

double SkinContrast::contrast(uint32_t text, uint32_t background) {
  const double black[3] = {0.0, 0.0, 0.0};
  double beneath[3], laid[3];
  over(background, black, beneath);
  over(text, beneath, laid);
  return ratio(laid, beneath);
}

// Tries 16 levels a channel, 0 to 255 in steps of 17, so 4096 opaque backgrounds with black and
// white among them. For the half-clear black 0x80000000 the best is white, at about 4.0: a
// disabled row can reach its 3.0, a normal one cannot reach 4.5.
double SkinContrast::bestContrast(uint32_t text) {
  double best = 0.0;
  for (int r = 0; r < 256; r += 17)
    for (int g = 0; g < 256; g += 17)
      for (int b = 0; b < 256; b += 17)
        best = std::max(best, contrast(text, 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b)));
  return best;
}

bool SkinContrast::readRows(const std::string& manifestText, const ResourceManifest& manifest, std::vector<Row>& rows,
                            std::string& problem) {
  rows.clear();
  std::istringstream in(manifestText);
  std::string line, sheetName;
  // Blank and comment lines count too, so that the number in a problem is the line in the
  // manifest.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string word; fields >> word;) f.push_back(word);
    if (f.empty() || f[0][0] == '#') continue;
    if (f[0] == "sheet" && f.size() > 1) sheetName = f[1];
    if (f[0] != "text") continue;
    auto fail = [&](const std::string& what) {
      problem = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    const ResourceManifest::SheetRow* sheet = sheetName.empty() ? nullptr : manifest.findSheet(fromUtf8(sheetName));
    if (!sheet) return fail("a text row without a sheet above it");
    Row row;
    row.sheet = sheetName;
    row.line = number;
    if (f.size() < 8 || (f[6] != "normal" && f[6] != "disabled"))
      return fail("text SKINS LEFT TOP WIDTH HEIGHT normal|disabled COLOUR...");
    row.bDisabled = f[6] == "disabled";
    if (!parseNumber(f[2], row.left) || !parseNumber(f[3], row.top) || !parseNumber(f[4], row.width) ||
        !parseNumber(f[5], row.height) || row.width <= 0 || row.height <= 0)
      return fail("a text rectangle of whole pixels");
    std::vector<std::pair<int, int>> skins;
    std::istringstream list(f[1]);
    for (std::string spec; std::getline(list, spec, ',');) {
      const size_t slash = spec.find('/');
      int skin = 0, under = -1;
      // Without a slash substr takes the whole word and under stays -1; "1/0" gives skin 1 and
      // under 0.
      if (!parseNumber(spec.substr(0, slash), skin) || (slash != std::string::npos && !parseNumber(spec.substr(slash + 1), under)))
        return fail("a skin number, or two as SKIN/UNDER, not '" + spec + "'");
      // Both skins must hold the rectangle, as measure reads the same offsets in each.
      for (int s : {skin, under}) {
        if (s < 0) continue;
        if (size_t(s) >= sheet->skins.size()) return fail("sheet " + sheetName + " has no skin " + std::to_string(s));
        const ResourceManifest::SkinRow& r = sheet->skins[size_t(s)];
        if (row.left + row.width > r.width || row.top + row.height > r.height)
          return fail("the text rectangle lies outside skin " + std::to_string(s));
      }
      skins.emplace_back(skin, under);
    }
    if (skins.empty()) return fail("no skin");
    for (size_t k = 7; k < f.size(); ++k) {
      if (f[k].size() != 8 || f[k].find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return fail("a colour as AARRGGBB, not '" + f[k] + "'");
      row.colour = uint32_t(std::stoul(f[k], nullptr, 16));
      // Skins "0,2" with two colours give four rows, both skins of the first colour before those
      // of the second. Rows made before a bad colour stay in rows when the read fails.
      for (const auto& [skin, under] : skins) {
        row.skin = skin;
        row.under = under;
        rows.push_back(row);
      }
    }
  }
  return true;
}

SkinContrast::Figure SkinContrast::measure(const Row& row, const ResourceManifest::SheetRow& sheet,
                                           const MemoryImageFile& image) {
  Figure figure;
  figure.row = row;
  figure.bound = row.bDisabled ? kDisabledBound : kNormalBound;
  figure.bReachable = bestContrast(row.colour) >= figure.bound;
  // Above any ratio, which ends at 21, so that the first pixel replaces it; readRows lets no empty
  // rectangle through.
  figure.lowest = 1e9;
  auto pixel = [&](int skin, int x, int y) {
    const ResourceManifest::SkinRow& r = sheet.skins[size_t(skin)];
    const int px = r.left + x, py = r.top + y;
    // A pixel outside the picture counts as clear, which contrast then turns to black.
    if (px < 0 || py < 0 || px >= image.width || py >= image.height) return 0u;
    return image.pImageData[size_t(py) * size_t(image.width) + size_t(px)];
  };
  for (int y = row.top; y < row.top + row.height; ++y) {
    for (int x = row.left; x < row.left + row.width; ++x) {
      uint32_t background = pixel(row.skin, x, y);
      if (row.under >= 0) {
        // The skin laid over the one beneath, as the highlight is drawn.
        const double black[3] = {0.0, 0.0, 0.0};
        double beneath[3], laid[3];
        over(pixel(row.under, x, y), black, beneath);
        over(background, beneath, laid);
        // Made opaque, so that contrast lays it over black unchanged. Each laid value lies within
        // 0-255, so its rounding cannot spill into the next channel.
        background = 0xFF000000u | uint32_t(std::lround(laid[0])) << 16 | uint32_t(std::lround(laid[1])) << 8 |
                     uint32_t(std::lround(laid[2]));
      }
      figure.lowest = std::min(figure.lowest, contrast(row.colour, background));
    }
  }
  return figure;
}

std::string SkinContrast::problemOf(const Figure& figure) {
  if (!figure.bReachable || figure.lowest >= figure.bound) return "";
  char bound[16];
  std::snprintf(bound, sizeof bound, "%.1f", figure.bound);
  return describe(figure) + ", below " + bound + ":1";
}

std::string SkinContrast::describe(const Figure& figure) {
  const Row& r = figure.row;
  char lowest[16];
  std::snprintf(lowest, sizeof lowest, "%.2f", figure.lowest);
  std::string skin = std::to_string(r.skin);
  if (r.under >= 0) skin += "/" + std::to_string(r.under);
  std::string text = r.sheet + " skin " + skin + ": " + (r.bDisabled ? "disabled " : "") + "text " + hex(r.colour) +
                     " reads at " + lowest + ":1";
  if (!figure.bReachable) text += " (no colour beneath gives it the bound)";
  return text;
}
