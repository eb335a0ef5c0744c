#pragma once
// Draws a sheet of the manifest as its look says: outlined skins in the
// sheet's colour, the language flags, or the maker's logo.

#include "language/ResourceManifest.h"

class MemoryImageFile;

class SheetPainter {
 public:
  // The image must have the sheet's size; it is drawn whole.
  static void paint(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image);

  // Transparent where no skin lies; each skin filled with the colour,
  // outlined in a lighter tone and labelled with its index in a darker one.
  static void paintOutlined(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image);
};
