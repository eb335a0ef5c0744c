#pragma once
// The maker's logo: an emblem (a ring around a star and the maker's initial)
// beside the maker's name, in the sheet's first skin.

#include "language/ResourceManifest.h"

class MemoryImageFile;

class LogoPainter {
 public:
  static void paint(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image);
};
