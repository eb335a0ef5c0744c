#pragma once
// Draws a sheet of the manifest as its look says: the language flags, the
// maker's logo, or, for a sheet in a colour of its own, each skin as a sprite
// of the kind its folder and name choose (SpriteKindTable) in that colour.
// For debugging, the outlined style draws every coloured sheet's skins as
// filled rectangles with their index instead.

#include "language/ResourceManifest.h"

class MemoryImageFile;

class SheetPainter {
 public:
  enum class Style { Sprites, Outlined };

  // The image must have the sheet's size; it is drawn whole.
  static void paint(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image, Style style = Style::Sprites);

  // Each skin as a sprite of the sheet's kind; transparent where no skin lies.
  static void paintSprites(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image);

  // Transparent where no skin lies; each skin filled with the colour,
  // outlined in a lighter tone and labelled with its index in a darker one.
  static void paintOutlined(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image);
};
