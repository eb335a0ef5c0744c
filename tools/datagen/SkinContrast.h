#pragma once
// Whether the game's text reads on the interface's skins: the manifest's
// "text" rows name, after a sheet's skins, the colours that the game draws on
// them and where on the skin that text lies,
//
//   text SKINS LEFT TOP WIDTH HEIGHT CLASS COLOUR...
//
// SKINS one skin or several ("0,2"), each a skin number or a skin laid over
// another ("1/0": skin 1, as a highlight, over skin 0); the rectangle in the
// skin's pixels; CLASS "normal" or "disabled"; COLOURS as AARRGGBB. Each
// colour, laid by its alpha over every pixel of the rectangle (the skin's
// pixels over black by theirs), must read at a contrast of 4.5:1 against
// that pixel, disabled text 3:1, in the usual measure of relative luminance
// ((L1 + 0.05) / (L2 + 0.05)). A colour that reads below its bound on every
// colour there is (a half-clear dark text) cannot be helped by any skin: it is
// listed with its figure, not failed.

#include <cstdint>
#include <string>
#include <vector>

#include "language/ResourceManifest.h"

class MemoryImageFile;

class SkinContrast {
 public:
  static constexpr double kNormalBound = 4.5, kDisabledBound = 3.0;

  struct Row {
    std::string sheet;
    int skin = 0, under = -1;  // under: the skin beneath, -1 for none
    int left = 0, top = 0, width = 0, height = 0;
    bool bDisabled = false;
    uint32_t colour = 0;  // 0xAARRGGBB
    int line = 0;
  };
  // What a row measured: its lowest contrast over the rectangle.
  struct Figure {
    Row row;
    double lowest = 0.0;
    double bound = 0.0;
    bool bReachable = true;  // some colour would give the bound
  };

  // The text rows of the manifest's text, one Row a skin and colour; false
  // with "line N: ..." on a malformed row or one whose sheet, skin or
  // rectangle the manifest does not have.
  static bool readRows(const std::string& manifestText, const ResourceManifest& manifest, std::vector<Row>& rows,
                       std::string& problem);
  // The row measured on its sheet's picture.
  static Figure measure(const Row& row, const ResourceManifest::SheetRow& sheet, const MemoryImageFile& image);
  // Empty when the figure holds its bound (or cannot), else the problem
  // naming sheet, skin and colour.
  static std::string problemOf(const Figure& figure);
  // "gui-game-button skin 1/0 ffffffff: 7.52:1" and so on.
  static std::string describe(const Figure& figure);

  // The contrast of the text colour laid over the background (0xAARRGGBB,
  // laid over black by its alpha).
  static double contrast(uint32_t text, uint32_t background);
  // The best contrast the colour has against any background.
  static double bestContrast(uint32_t text);
};
