/*
 * Builds a grid mesh with a picture over it and bends it on request. The constructor freezes the
 * flat grid, and each later wave starts again from that frozen state, so waves never add up from
 * call to call.
 */
#include "ingame/SceneryMeshLayer.h"

#include "fx/EffectRules.h"
#include "gfx/MeshSkin.h"

SceneryMeshLayer::SceneryMeshLayer(const char16_t* skinName, float _width, float _height)
    : width(_width), height(_height) {
  auto* skin = new MeshSkin();
  skin->init(kKnots, kKnots);
  skin->setFrameUV(EffectRules::findQuad(skinName), false, false, false);
  skin->layoutGrid(width, height);
  skin->freezeGrid();
  skin->updateVertices();
  bOwnsSkin = true;
  setSkin(skin);
  bDecoration = true;
}

SceneryMeshLayer::~SceneryMeshLayer() = default;

// The unchecked cast relies on pSkin remaining the MeshSkin that the constructor set.
MeshSkin* SceneryMeshLayer::mesh() const { return static_cast<MeshSkin*>(pSkin); }

void SceneryMeshLayer::waveFromRest(float offsetX, float offsetY, float lengthX, float lengthY, float phase,
                                    float amplitude, float frequencyX, float frequencyY) {
  MeshSkin* m = mesh();
  m->unfreezeGrid();
  m->setTiledUV(offsetX, offsetY, lengthX, lengthY, false);
  m->addWave(phase, amplitude, frequencyX, frequencyY, 1, 1, 1, 1, 1, 1, 1, 1);
  m->updateVertices();
}
