#pragma once
// The picture sheets of the frame benchmarks that draw a game: every sheet of
// the data folder's manifest (ZK5_SOURCE_DATA) painted at its size, as the
// data generator paints the game's own pictures.

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SheetPainter.h"
#include "base/Format.h"
#include "base/StringUtils.h"
#include "base/UString.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "language/ResourceManifest.h"

// Every picture sheet of the data folder's manifest at its size with its
// skins, painted by the data generator's painters, so that the frame draws the
// texels, clear ones among them, that the game's own pictures hold (a JPEG
// sheet opaque, as it loads; a sheet that keeps its picture keeps it). Registered before the session harness looks for
// the pictures it lacks.
class PaintedSheets {
 public:
  PaintedSheets() {
    std::ifstream in(ZK5_SOURCE_DATA "/resources.manifest", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ResourceManifest manifest;
    UString error;
    if (!manifest.parse(text.str(), error)) return;
    for (const ResourceManifest::SheetRow& row : manifest.sheets) {
      if (row.width <= 0 || row.height <= 0) continue;
      Texture* sheet = paint(row);
      for (size_t k = 0; k < row.skins.size(); ++k) {
        const ResourceManifest::SkinRow& r = row.skins[k];
        auto* q = new Quad();
        q->pTexture = sheet;
        q->setTextureRect(IntRect{r.left, r.top, r.top + r.height, r.left + r.width});
        sheet->skins.push_back(q);
        qel->pResourceManager->addResource(q, formatString(u"%s:%d", row.name, int(k)));
      }
    }
  }
  int count() const { return int(sheets_.size()); }

 private:
  Texture* paint(const ResourceManifest::SheetRow& row) {
    auto t = std::make_unique<Texture>(row.width, row.height, 0);
    MemoryImageFile image{row.width, row.height};
    SheetPainter::paint(row, image);
    const bool bOpaque = MemoryImageFile::formatOf(row.file) == MemoryImageFile::Format::JPG;
    if (bOpaque) {
      for (size_t i = 0; i < size_t(row.width) * size_t(row.height); ++i) image.pImageData[i] |= 0xFF000000u;
    }
    t->copyImageData(&image, nullptr, nullptr);
    t->bHasAlpha = !bOpaque;
    // A sheet that keeps its picture (the ice boss's figure, read pixel by
    // pixel) keeps the painted one.
    if (row.flags & Texture::FLAG_KEEP_PICTURE) {
      auto* kept = new MemoryImageFile(row.width, row.height);
      std::copy(image.pImageData, image.pImageData + size_t(row.width) * size_t(row.height), kept->pImageData);
      t->pSavedSourceData = kept;
    }
    for (Skin* skin : t->skins) skin->release();
    t->skins.clear();
    qel->pResourceManager->addResource(t.get(), row.name);
    return sheets_.emplace_back(std::move(t)).get();
  }
  std::vector<std::unique_ptr<Texture>> sheets_;
};
