/*
 * Builds a medal's stacked pictures once, in the constructor, and afterwards only animates them.
 * The pictures are children that take the item's transform, so the scale which tick derives from
 * the hover moves the whole stack. The same hover value decides in render whether the texts
 * appear. Copies stop at three; larger counts show only in the number.
 */
#include "menus/MedalItem.h"

#include <algorithm>

#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "language/Language.h"
#include "menus/MenuItem.h"
#include "object/ChildIterator.h"

namespace {

constexpr float kMedalHalfWidth = float(kLogicalScreenWidth) / 2.0f;
constexpr float kMedalHalfHeight = float(kLogicalScreenHeight) / 2.0f;
// Centred on the point and moved by one line; centred and moved by half a line.
constexpr uint32_t kMedalCaptionFlags = 36;
constexpr uint32_t kMedalCountFlags = 20;
constexpr int kMedalMaxCopies = 3;

// The keys of medal 0; those of medal n follow them in the table's order.
int32_t medalKeyIndex(const char16_t* firstKey, int32_t medalId) {
  // Medals are found by offset, so their keys must stay consecutive: with the first key at 200,
  // medal 3 reads text 203. An unknown first key gives -1 for any medal.
  const auto found = qel->pLanguage->keyMap.find(firstKey);
  return found == qel->pLanguage->keyMap.end() ? -1 : found->second + medalId;
}

} // namespace

MedalItem::MedalItem(int32_t medalId, int32_t skinOffset, const V3& cabinet, const V3& local, int32_t count)
    : pagePosition(cabinet), medalId(medalId), count(count) {
  name = qel->pLanguage->getTextById(medalKeyIndex(u"MEDALWAVE40MULTIKILL", medalId));
  hint = qel->pLanguage->getTextById(medalKeyIndex(u"MEDALWAVE40MULTIKILLHINT", medalId));
  position = cabinet + V3(local.x, 0.8f * local.y, local.z);
  Skin* skin =
      static_cast<Skin*>(qel->pResourceManager->find(true, formatString(u"medals:%d", medalId + skinOffset)));
  setSkin(skin);
  collisionSensitivity = 0.5f;
  updateXform();

  if (count <= 0) {
    auto* silhouette = new Renderable();
    silhouette->setSkin(skin);
    addChild(silhouette);
  } else {
    const V3 offsets[kMedalMaxCopies] = {V3(0.0f, 0.0f, 0.0f), V3(1.0f, -1.0f, 0.0f), V3(-1.0f, -0.5f, 0.0f)};
    // Offsets scale with the picture: at a bounds radius of 40 the second copy sits at (10, -10)
    // and the third at (-10, -5), with scales 0.75 and 0.5.
    const float quarter = 0.25f * boundsRadius;
    for (int i = 0; i < std::min(count, kMedalMaxCopies); ++i) {
      auto* copy = new Renderable();
      copy->setSkin(skin);
      copy->position = offsets[i] * quarter;
      const float s = 1.0f - 0.25f * float(i);
      copy->scale = V3(s, s, s);
      // The copies' grey levels are 255, 178 and 102.
      const uint32_t grey = uint32_t((1.0 - 0.3 * i) * 255.0);
      copy->color = 0xFF000000u | grey << 16 | grey << 8 | grey;
      // The smaller, darker copies lie behind the first.
      addChildFirst(copy);
    }
  }
  // Repeated because the children did not exist at the first call and still need the item's
  // transform.
  updateXform();
}

MedalItem::~MedalItem() = default;

void MedalItem::tick(double time, double delta) {
  QelBase::tick(time, delta);
  if (count <= 0)
    if (auto* silhouette = dynamic_cast<Renderable*>(pFirstChild)) silhouette->color = 0x80000000u;
  const Context* screen = qel->pCurrentContext;
  if (screen && screen->camera) {
    const float zoom = -screen->camera->eye.z / kMedalHalfWidth;
    if (zoom < 1.1f) {
      const bool bPointed = isPointInsideCollisionBounds(screen->getMousePosition());
      // A full change takes a quarter of a second. The clamp makes hover reach exactly 1.0, which
      // the equality test in render relies on. At a zoom of 1.1 or more hover keeps its last
      // value.
      hover = std::clamp(hover + (bPointed ? 4.0 : -4.0) * delta, 0.0, 1.0);
    }
  }
  // Eases out: hover 0 gives 0.75, 0.5 gives about 0.94 and 1 gives full size.
  const float s = float(0.75 + 0.25 * (1.0 - (1.0 - hover) * (1.0 - hover)));
  setScale(s, s, s);
}

void MedalItem::render() {
  // Goes past Renderable::render, since the item's own skin must not be drawn over the copies.
  QelBase::render();
  if (hover == 1.0) {
    MenuItem::gameFont(u"fontMedium")
        ->drawTextAt(pagePosition.x, pagePosition.y + 30.0f - kMedalHalfHeight, pagePosition.z, 0xFFFFFFFFu,
                     kMedalCaptionFlags, name);
    MenuItem::gameFont(u"fontSmall")
        ->drawTextAt(pagePosition.x, pagePosition.y + 10.0f - kMedalHalfHeight, pagePosition.z, 0xFFA0A0A0u,
                     kMedalCaptionFlags, hint);
  }
  if (count > 1) {
    // Cut to whole units, so 12.7 becomes 12.
    const float x = float(int32_t(position.x)), y = float(int32_t(position.y - 0.8f * boundsRadius));
    MenuItem::gameFont(u"fontMedium")
        ->drawTextAt(x, y, position.z, 0xFFFFFFFFu, kMedalCountFlags, formatString(u"\x0C %d", count));
  }
}

void MedalItem::updateXform() {
  Renderable::updateXform();
  // Hidden children are included, so a copy shown again later already has the current transform.
  for (ChildIterator it(this, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* copy = dynamic_cast<Renderable*>(it.get<QelBase>())) copy->setPostXform(xform);
}

void MedalItem::getFocusPoint(V3& point, int index) {
  auto* screen = dynamic_cast<Context*>(getParent());
  if (!bFocusable || !screen || index != 0) {
    point = V3(-1.0f, -1.0f, -1.0f);
    return;
  }
  point = screen->worldToCursor(position);
}
