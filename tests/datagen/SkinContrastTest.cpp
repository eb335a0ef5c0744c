// Whether the game's text reads on the interface's generated skins: every
// text row of the manifest measured on the sheet the generator paints, and
// the check's faults on fixtures (a flat button skin, malformed rows).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SheetPainter.h"
#include "SkinContrast.h"
#include "base/StringUtils.h"
#include "gfx/MemoryImageFile.h"
#include "language/ResourceManifest.h"

namespace SkinContrastTest {

namespace {

// Reads the whole manifest in binary, so its line endings arrive untouched. If the file can't be
// opened the result is an empty string, which can't pass the test below: no sheet would then have
// text rows.
std::string sourceText() {
  std::ifstream in(std::string(ZK5_SOURCE_DATA) + "/resources.manifest", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SkinContrast, EveryTextColourOfTheManifestReadsOnItsGeneratedSkin) {
  const std::string text = sourceText();
  // The same text is read twice: parse builds the sheets, then readRows takes the text rows and
  // checks them against those sheets.
  ResourceManifest manifest;
  UString error;
  ASSERT_TRUE(manifest.parse(text, error)) << toUtf8(error);
  std::vector<SkinContrast::Row> rows;
  std::string problem;
  ASSERT_TRUE(SkinContrast::readRows(text, manifest, rows, problem)) << problem;
  std::map<std::string, std::unique_ptr<MemoryImageFile>> painted;
  std::set<std::string> sheets;
  int normal = 0;
  for (const SkinContrast::Row& row : rows) {
    const ResourceManifest::SheetRow* sheet = manifest.findSheet(fromUtf8(row.sheet));
    ASSERT_NE(sheet, nullptr);
    // Indexing the map makes a null entry the first time a sheet comes up, so each sheet is
    // painted once, and the reference lets later rows of that sheet reuse the picture.
    std::unique_ptr<MemoryImageFile>& image = painted[row.sheet];
    if (!image) {
      image = std::make_unique<MemoryImageFile>(sheet->width, sheet->height);
      SheetPainter::paint(*sheet, *image);
    }
    const SkinContrast::Figure figure = SkinContrast::measure(row, *sheet, *image);
    // An empty string means no problem. Disabled rows have to pass here too, but the stricter
    // checks below leave them out.
    EXPECT_EQ(SkinContrast::problemOf(figure), "");
    // Every colour a skin can help reads at its bound; the figures are the test's record.
    if (!row.bDisabled) {
      ++normal;
      EXPECT_TRUE(figure.bReachable) << SkinContrast::describe(figure);
      EXPECT_GE(figure.lowest, SkinContrast::kNormalBound) << SkinContrast::describe(figure);
    }
    sheets.insert(row.sheet);
    // A repeated property key would overwrite the earlier value, so the key joins sheet, line,
    // skin and colour: one text row can name several skins and colours.
    RecordProperty(row.sheet + ":" + std::to_string(row.line) + ":" + std::to_string(row.skin) + ":" +
                       std::to_string(row.colour),
                   SkinContrast::describe(figure));
  }
  // The loop above passes on an empty list, so these sheets and the minimum count below catch rows
  // that have dropped out of the manifest.
  for (const char* name : {"gui-game-button", "gui-game-editbox", "gui-game-panel", "gui-game-speechBubble",
                           "gui-minimal-generic"})
    EXPECT_EQ(sheets.count(name), 1u) << name << " has text rows";
  EXPECT_GE(normal, 30);
}

// A manifest of one button sheet and its text rows, as the game's.
const char* const kButtonManifest =
    "sheet gui-game-button gfx/gui/game/button.tga 2 main d054d8 256 64 42\n"
    "skin 0 0 256 32\n"
    "skin 0 32 256 32\n"
    "text 0 4 4 248 24 normal ff00a8f0\n"
    "text 1/0 4 4 248 24 normal ffffffff\n"
    "text 0 4 4 248 24 disabled 80005980\n";

TEST(SkinContrast, AFlatButtonSkinFailsNamingSheetSkinAndColour) {
  ResourceManifest manifest;
  UString error;
  ASSERT_TRUE(manifest.parse(kButtonManifest, error)) << toUtf8(error);
  std::vector<SkinContrast::Row> rows;
  std::string problem;
  ASSERT_TRUE(SkinContrast::readRows(kButtonManifest, manifest, rows, problem)) << problem;
  // Has to stop the test on failure, because rows[2] is indexed further down.
  ASSERT_EQ(rows.size(), 3u);
  const ResourceManifest::SheetRow& sheet = manifest.sheets[0];

  // Both skins one flat magenta, the sheet's own colour.
  MemoryImageFile flat(256, 64);
  // One 32-bit AARRGGBB value a pixel: opaque alpha FF, then the d054d8 of the sheet line.
  for (int k = 0; k < 256 * 64; ++k) flat.pImageData[k] = 0xFFD054D8u;
  std::vector<std::string> problems;
  // Problems are gathered in row order, so the first belongs to skin 0 and the second to skin 1
  // over skin 0.
  for (const SkinContrast::Row& row : rows)
    if (const std::string p = SkinContrast::problemOf(SkinContrast::measure(row, sheet, flat)); !p.empty())
      problems.push_back(p);
  ASSERT_EQ(problems.size(), 2u);
  // The magenta's relative luminance is about 0.247 and the text's about 0.343: (0.343 + 0.05) /
  // (0.247 + 0.05) = 1.32.
  EXPECT_EQ(problems[0], "gui-game-button skin 0: text ff00a8f0 reads at 1.32:1, below 4.5:1");
  // White has luminance 1, so 1.05 / 0.297 = 3.53.
  EXPECT_EQ(problems[1], "gui-game-button skin 1/0: text ffffffff reads at 3.53:1, below 4.5:1");
  // The half-clear dark blue of disabled text reads at 3:1 on no colour at
  // all: it is listed, never failed.
  const SkinContrast::Figure disabled = SkinContrast::measure(rows[2], sheet, flat);
  EXPECT_FALSE(disabled.bReachable);
  // Alpha 80 lets about half of the colour beneath through, so the text shifts towards whatever it
  // is drawn on and the contrast stays low.
  EXPECT_LT(SkinContrast::bestContrast(0x80005980u), 3.0);
  EXPECT_NE(SkinContrast::describe(disabled).find("no colour beneath gives it the bound"), std::string::npos);

  // The generator's button passes where the flat one failed.
  MemoryImageFile painted(256, 64);
  SheetPainter::paint(sheet, painted);
  // All three rows give an empty problem, the disabled one because its bound is out of reach on
  // any skin.
  for (const SkinContrast::Row& row : rows)
    EXPECT_EQ(SkinContrast::problemOf(SkinContrast::measure(row, sheet, painted)), "");
}

TEST(SkinContrast, TheMeasureIsTheRatioOfRelativeLuminances) {
  // The lighter luminance plus 0.05 over the darker plus 0.05: 1.05 / 0.05 = 21. Swapping text and
  // skin, as the next line does, must not change it.
  EXPECT_NEAR(SkinContrast::contrast(0xFFFFFFFFu, 0xFF000000u), 21.0, 1e-9);
  EXPECT_NEAR(SkinContrast::contrast(0xFF000000u, 0xFFFFFFFFu), 21.0, 1e-9);
  EXPECT_NEAR(SkinContrast::contrast(0xFF777777u, 0xFF777777u), 1.0, 1e-9);
  // (0.343 + 0.05) / 0.05 = 7.86.
  EXPECT_NEAR(SkinContrast::contrast(0xFF00A8F0u, 0xFF000000u), 7.86, 0.01);
  // A clear text colour is not there at all; a clear skin is the black beneath it.
  EXPECT_NEAR(SkinContrast::contrast(0x00FFFFFFu, 0xFF202020u), 1.0, 1e-9);
  // With alpha 00 the skin's white channels count for nothing, so the result equals white on
  // opaque black.
  EXPECT_NEAR(SkinContrast::contrast(0xFFFFFFFFu, 0x00FFFFFFu), 21.0, 1e-9);
}

TEST(SkinContrast, MalformedTextRowsNameTheirLine) {
  const std::string sheet =
      "sheet gui-game-button gfx/gui/game/button.tga 2 main d054d8 256 64 42\nskin 0 0 256 32\nskin 0 32 256 32\n";
  // Each row breaks one rule. For example, a left edge of 4 plus a width of 256 ends at 260, past
  // the skin's 256, and 00a8f0 has six digits where the alpha needs two more.
  const struct {
    const char* row;
    const char* problem;
  } cases[] = {
      {"text 0 4 4 248 24 normal", "line 4: text SKINS LEFT TOP WIDTH HEIGHT normal|disabled COLOUR..."},
      {"text 0 4 4 248 24 bold ff00a8f0", "line 4: text SKINS LEFT TOP WIDTH HEIGHT normal|disabled COLOUR..."},
      {"text 2 4 4 248 24 normal ff00a8f0", "line 4: sheet gui-game-button has no skin 2"},
      {"text 0/3 4 4 248 24 normal ff00a8f0", "line 4: sheet gui-game-button has no skin 3"},
      {"text 0 4 4 256 24 normal ff00a8f0", "line 4: the text rectangle lies outside skin 0"},
      {"text 0 4 4 0 24 normal ff00a8f0", "line 4: a text rectangle of whole pixels"},
      {"text x 4 4 248 24 normal ff00a8f0", "line 4: a skin number, or two as SKIN/UNDER, not 'x'"},
      {"text 0 4 4 248 24 normal 00a8f0", "line 4: a colour as AARRGGBB, not '00a8f0'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string text = sheet + c.row + "\n";
    ResourceManifest manifest;
    UString error;
    // Parsing has to succeed even with the bad row: faults in text rows are reported by readRows,
    // not by the manifest's parser.
    ASSERT_TRUE(manifest.parse(text, error)) << toUtf8(error);
    std::vector<SkinContrast::Row> rows;
    std::string problem;
    EXPECT_FALSE(SkinContrast::readRows(text, manifest, rows, problem));
    EXPECT_EQ(problem, c.problem);
  }
  std::vector<SkinContrast::Row> rows;
  std::string problem;
  // An empty manifest and a text whose first line is already a text row: readRows must refuse it
  // with a message rather than look up a sheet that was never named.
  ResourceManifest none;
  EXPECT_FALSE(SkinContrast::readRows("text 0 4 4 248 24 normal ff00a8f0\n", none, rows, problem));
  EXPECT_EQ(problem, "line 1: a text row without a sheet above it");
}

} // namespace

}  // namespace SkinContrastTest
