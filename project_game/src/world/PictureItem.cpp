/*
 * Wraps the given skin in an ImageQuad and drives its ripple and spin on every tick.
 */
#include "world/PictureItem.h"

#include "world/ImageQuad.h"

PictureItem::PictureItem(Skin* skin, float spinRate, double animRate) : animRate(animRate), spinRate(spinRate) {
  ImageQuad* quad = new ImageQuad();
  quad->setSkin(skin);
  Renderable::setSkin(quad);
  bOwnsSkin = true;
}

// The unchecked cast relies on pSkin staying the ImageQuad that the constructor set.
ImageQuad* PictureItem::imageQuad() const { return static_cast<ImageQuad*>(pSkin); }

void PictureItem::tick(double time, double delta) {
  Renderable::tick(time, delta);
  imageQuad()->update(float(animRate * time));
  if (spinRate != 0.0f) {
    rotation.z += spinRate * float(delta);
    updateXform();
  }
}
