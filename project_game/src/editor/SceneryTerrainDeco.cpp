#include "editor/SceneryTerrainDeco.h"

#include "editor/MeshSkinAnimated.h"

void SceneryTerrainDeco::rebuildStrip() {
  MeshSkinAnimated* strip = getStripSkin();
  if (!strip) {
    if (bOwnsSkin && pSkin) pSkin->release();
    strip = new MeshSkinAnimated(this);
    bOwnsSkin = true;
    pSkin = nullptr;
    setSkin(strip);
  }
  strip->animate();
  updateXform();
}

MeshSkinAnimated* SceneryTerrainDeco::getStripSkin() const {
  auto* strip = dynamic_cast<MeshSkinAnimated*>(pSkin);
  return strip && strip->pOwner == this ? strip : nullptr;
}
