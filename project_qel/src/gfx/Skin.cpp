#include "gfx/Skin.h"

#include "core/Matrix4.h"

QEL_REGISTER_CLASS(Skin, QelBase, QEL_FACTORY(Skin));

Skin::Skin() = default;
Skin::~Skin() = default;

void Skin::applyOrigin(Matrix4& m) { m.addTranslation(-origin); }

bool Skin::isPointInside(V3 p) {
  return -width / 2 <= p.x && p.x < width / 2 && -height / 2 <= p.y && p.y < height / 2;
}

void Skin::draw(Renderable*) {}

V3 Skin::getCorner() { return centre + V3(width / 2, height / 2, 0.0f); }

V3 Skin::skinToModel(V3 p) { return p; }
V3 Skin::modelToSkin(V3 p) { return p; }
V3 Skin::mapPointExtra1(V3 p) { return p; }
V3 Skin::mapPointExtra2(V3 p) { return p; }
