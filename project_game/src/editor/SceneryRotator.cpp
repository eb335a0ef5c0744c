/*
 * Turns a picture and ripples it through an owned ImageQuad. tick derives pictureTime from the
 * clock and adds to the rotation, while netPostReplicate and refresh reuse the stored pictureTime,
 * so a rebuilt picture keeps the ripple it had. Each use of pRefQuad as a picture first passes
 * showable.
 */
#include "editor/SceneryRotator.h"

#include "editor/ContextEditor.h"
#include "fx/EffectHooks.h"
#include "gfx/Quad.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "world/ImageQuad.h"

QEL_REGISTER_CLASS(SceneryRotator, SceneryBase, QEL_FACTORY(SceneryRotator));

namespace scenery_rotator_file {
// The picture an ImageQuad can show: a quad with a texture. A level file's
// other skin shows nothing instead of ending the program.
bool showable(const Skin* skin) {
  const auto* quad = dynamic_cast<const Quad*>(skin);
  return quad && quad->pTexture;
}
}  // namespace scenery_rotator_file

namespace SRotF = scenery_rotator_file;

SceneryRotator::SceneryRotator() {
  pRefQuad = findEditorSkin(u"kolvenorstudios:0");
  bOwnsSkin = true;
  pSkin = new ImageQuad();
  if (SRotF::showable(pRefQuad)) getImageQuad()->setSkin(pRefQuad);
}

void SceneryRotator::addPropertiesTo(PropertyContainer& container) {
  SceneryBase::addPropertiesTo(container);
  container.add(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad));
  container.add(new PropertyFloat(u"rotationRate", 0, &rotationRate));
  container.add(new PropertyDouble(u"timeFactor", 0, &timeFactor));
}

// Stores the picture only; the ImageQuad receives it at the next refresh or netPostReplicate.
void SceneryRotator::setPicture(const char16_t* name) { pRefQuad = findEditorSkin(name); }

ImageQuad* SceneryRotator::getImageQuad() const { return bOwnsSkin ? dynamic_cast<ImageQuad*>(pSkin) : nullptr; }

Skin** SceneryRotator::getEditorSkin(const ClassInfo** skinClass) {
  if (skinClass) *skinClass = Quad::staticClass();
  return &pRefQuad;
}

void SceneryRotator::tick(double time, double delta) {
  SceneryBase::tick(time, delta);
  // Leaves before pictureTime and the rotation change, so both stand still while the preview is
  // off.
  if (const ContextEditor* editor = activeEditor(); editor && !editor->bPreviewAnimations) return;
  if (!bVisible) return;
  // Scaled from the absolute time, not summed up: at time 100 a change of timeFactor from 1 to 2
  // jumps from 100 to 200.
  pictureTime = float(time * timeFactor);
  if (ImageQuad* image = getImageQuad(); image && image->radius && SRotF::showable(pRefQuad)) image->update(pictureTime);
  if (rotationRate != 0.0f) {
    // Summed up by delta, unlike the ripple: a rate of 0.5 and a delta of 0.02 add 0.01 radians.
    rotation.z += rotationRate * float(delta);
    updateXform();
  }
}

void SceneryRotator::render() {
  // Only the drawing depends on the detail; tick keeps turning the item, so it reappears at its
  // current angle.
  if (EffectHooks::detail() >= 1) SceneryBase::render();
}

void SceneryRotator::netPostReplicate() {
  SceneryBase::netPostReplicate();
  // The constructor already made an ImageQuad, so even the first run has an owned skin to release
  // here.
  if (bOwnsSkin && pSkin) pSkin->release();
  pSkin = nullptr;
  bOwnsSkin = true;
  auto* image = new ImageQuad();
  setSkin(image);
  if (SRotF::showable(pRefQuad)) {
    image->setSkin(pRefQuad);
    image->update(pictureTime);
  }
  updateXform();
}

void SceneryRotator::refresh() {
  SceneryBase::refresh();
  if (ImageQuad* image = getImageQuad(); image && SRotF::showable(pRefQuad)) {
    image->setSkin(pRefQuad);
    image->update(pictureTime);
  }
  updateXform();
}
