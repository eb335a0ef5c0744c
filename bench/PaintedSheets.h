#pragma once
// The picture sheets of the frame benchmarks that draw a game: every sheet of
// the data folder's manifest (ZK5_SOURCE_DATA) painted at its size.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/StringUtils.h"
#include "base/UString.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"

// Every picture sheet of the data folder's manifest at its size with its
// skins, painted: a soft disc in each skin (opaque noise for the photographs
// of the backgrounds), so that the frame draws as many texels as the game's
// own pictures would. Registered before the session harness looks for the
// pictures it lacks.
class PaintedSheets {
 public:
  PaintedSheets() {
    std::ifstream in(ZK5_SOURCE_DATA "/resources.manifest");
    std::string line;
    Texture* sheet = nullptr;
    std::string name;
    int skins = 0;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string kind;
      fields >> kind;
      if (kind == "sheet") {
        std::string path, flag, archive, hash;
        int w = 0, h = 0;
        fields >> name >> path >> flag >> archive >> hash >> w >> h;
        sheet = w > 0 && h > 0 ? paint(name, w, h, path.ends_with(".jpg")) : nullptr;
        skins = 0;
      } else if (kind == "skin" && sheet) {
        int x = 0, y = 0, w = 0, h = 0;
        fields >> x >> y >> w >> h;
        auto* q = new Quad();
        q->pTexture = sheet;
        q->setTextureRect(IntRect{x, y, y + h, x + w});
        sheet->skins.push_back(q);
        qel->pResourceManager->addResource(q, formatString(u"%s:%d", fromUtf8(name), skins++));
      }
    }
  }
  int count() const { return int(sheets_.size()); }

 private:
  Texture* paint(const std::string& name, int w, int h, bool bOpaque) {
    auto t = std::make_unique<Texture>(w, h, 0);
    MemoryImageFile image{w, h};
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        noise = noise * 1664525u + 1013904223u;
        const float fx = float(x % 64) - 31.5f, fy = float(y % 64) - 31.5f;
        const float a = std::fmax(0.0f, 1.0f - std::sqrt(fx * fx + fy * fy) / 32.0f);
        image.pImageData[y * w + x] = (bOpaque ? 0xFF000000u : uint32_t(a * 255.0f) << 24) | (noise >> 8 & 0xFFFFFFu);
      }
    }
    t->copyImageData(&image, nullptr, nullptr);
    t->bHasAlpha = !bOpaque;
    for (Skin* skin : t->skins) skin->release();
    t->skins.clear();
    qel->pResourceManager->addResource(t.get(), fromUtf8(name));
    return sheets_.emplace_back(std::move(t)).get();
  }
  std::vector<std::unique_ptr<Texture>> sheets_;
};
