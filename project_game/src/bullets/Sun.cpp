#include "bullets/Sun.h"

#include "fx/EffectRules.h"

Sun::Sun(V3 at, UColor colour, Skin* pictureSkin, float pictureScale, UColor pictureColour, float sunScale) {
  setSkin(EffectRules::findSkin(u"sun:0"));
  color = colour;
  position = at;
  scale = V3(sunScale, sunScale, 1.0f);
  updateXform();
  picture.setSkin(pictureSkin);
  picture.color = pictureColour;
  picture.scale = V3(pictureScale, pictureScale, 1.0f);
  picture.setPostXform(xform);
}

void Sun::tick(double time, double delta) {
  Renderable::tick(time, delta);
  picture.setPostXform(xform);
  picture.tick(time, delta);
}

void Sun::render() {
  picture.render();
  Renderable::render();
}
