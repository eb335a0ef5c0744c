/*
 * Gives skins their default behaviour: a rectangle for hit tests, identity point mappings, an
 * empty draw and the pivot set from an alignment code.
 */
#include "gfx/Skin.h"

#include "base/Matrix4.h"

QEL_REGISTER_CLASS(Skin, QelBase, QEL_FACTORY(Skin));

Skin::Skin() = default;
Skin::~Skin() = default;

void Skin::applyOrigin(Matrix4& m) { m.addTranslation(-origin); }

// Half-open on both axes, so a point on the edge shared by two adjoining rectangles belongs to one
// of them; a zero size contains nothing.
bool Skin::isPointInside(V3 p) {
  return -width / 2 <= p.x && p.x < width / 2 && -height / 2 <= p.y && p.y < height / 2;
}

void Skin::draw(Renderable*) {}

V3 Skin::getCorner() { return centre + V3(width / 2, height / 2, 0.0f); }

V3 Skin::skinToModel(V3 p) { return p; }
V3 Skin::modelToSkin(V3 p) { return p; }
V3 Skin::mapPointExtra1(V3 p) { return p; }
V3 Skin::mapPointExtra2(V3 p) { return p; }

void Skin::setAlignment(int code) { origin = centre + alignmentPoint(code, width, height); }

// Code 7 for 100 x 40 gives (-50, 20); a code outside 1 to 9 gives the centre.
V3 Skin::alignmentPoint(int code, float w, float h) {
  // Columns of the keypad: 1, 4, 7 left; 3, 6, 9 right. Rows: 7, 8, 9 top; 1, 2, 3 bottom.
  float x = 0.0f, y = 0.0f;
  switch (code) {
    case 1: case 4: case 7: x = -w / 2; break;
    case 3: case 6: case 9: x = w / 2; break;
    default: break;
  }
  switch (code) {
    case 7: case 8: case 9: y = h / 2; break;
    case 1: case 2: case 3: y = -h / 2; break;
    default: break;
  }
  return V3(x, y, 0.0f);
}
