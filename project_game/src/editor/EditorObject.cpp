#include "editor/EditorObject.h"
#include "rpc/EditorObjectRPCTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "editor/ContextEditor.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorLevel.h"
#include "fonts/FontQuad.h"
#include "fx/EffectRules.h"
#include "gfx/QelGraphics.h"
#include "gfx/ScreenView.h"
#include "gfx/Skin.h"
#include "gfx/VertexBuffer.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "net/DocumentPacket.h"
#include "object/EngineHooks.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"
#include "object/PropertyRPC.h"
#include "engine/Context.h"
#include "engine/ContextBlender.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/TargetLink.h"
#include "plat/Gfx.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorObject, Renderable, QEL_FACTORY(EditorObject));

namespace editor_object {

// The measuring line's colour.
constexpr UColor kMeasureColour = 0xff0080ff;
// The single-precision value of 2 pi that turns radians into degrees.
constexpr double kTwoPi = 6.2831854820251465;

// One draw of world-space points, untextured, with their own colours.
void drawWorldPoints(int type, const Vertex* points, int count) {
  if (!qelCore || !qelCore->pQelGraphics || !qelCore->pQelGraphics->dxDevice || count < 2) return;
  VertexBuffer buffer(count);
  for (int i = 0; i < count; ++i) buffer.pVertices[i] = points[i];
  buffer.upload();
  qelCore->pQelGraphics->dxDevice->setTransform(plat::GfxTransform::World, plat::GfxMatrix());
  buffer.draw(nullptr, type, 0, -1);
}

Vertex at(V3 p, UColor c) { return Vertex{p.x, p.y, p.z, c, 0.0f, 0.0f}; }

// A skin drawn once at a point through a temporary object.
void drawSkinOnce(const char16_t* name, V3 position, float scale, UColor colour) {
  if (!EngineHooks::findResource) return;
  Renderable marker;
  marker.bDecoration = true;
  marker.color = colour;
  marker.position = position;
  marker.scale = V3(scale, scale, scale);
  marker.setSkin(EffectRules::findSkin(name));
  marker.updateXform();
  marker.render();
}

FontQuad* editorFont() { return GameServices::get().gameFont(u"fontTiny"); }

// The left Shift key (DirectInput code).
constexpr int kKeyLeftShift = 0x2A;

bool isLeftShiftDown() { return qelCore && qelCore->pQelInput && qelCore->pQelInput->isKeyDown(kKeyLeftShift); }

}  // namespace editor_object

EditorObject::EditorObject() {
  if (ContextEditor* editor = activeEditor()) editorObjectUID = editor->nextEditorObjectUID++;
}

EditorLevel* EditorObject::theLevel() { return dynamic_cast<EditorLevel*>(GameServices::get().currentLevel()); }

ContextEditor* EditorObject::activeEditor() {
  EditorLevel* level = theLevel();
  return level ? level->editor : nullptr;
}

Skin* EditorObject::findEditorSkin(const char16_t* name) {
  return EngineHooks::findResource ? EffectRules::findSkin(name) : nullptr;
}

void EditorObject::addPropertiesTo(PropertyContainer& container) {
  Renderable::addPropertiesTo(container);
  container.add(new PropertyInt(u"editorObjectUID", PROPERTY_READONLY, &editorObjectUID));
  container.add(new PropertyBool(u"bUndeletable", 0, &bUndeletable));
  container.add(new PropertyBool(u"bUnduplicatable", 0, &bUnduplicatable));
  container.add(new PropertyRPC<RPC_EditorObject_construct>(u"construct", PROPERTY_CONSTRUCTOR, this));
}

void EditorObject::local_construct() { constructsInLevel(); }

bool EditorObject::constructsInLevel() {
  EditorLevel* THELEVEL = theLevel();
  if (!THELEVEL && ReplicationRole::current && ReplicationRole::current->getCallSender()) {
    ReplicationRole::current->rejectCall(u"an editor item constructed without a level");
    return false;
  }
  QEL_ASSERT(THELEVEL!=NULL);
  return true;
}

void EditorObject::netPostReplicate() {
  Renderable::netPostReplicate();
  if (isEditorActive()) homeList = theLevel()->miscList;
}

void EditorObject::render() {
  ContextEditor* editor = activeEditor();
  if (editor && !pSkin) {
    QEL_ASSERT(editorSkin!=NULL);
    pSkin = editorSkin;
    updateXform();
    Renderable::render();
    pSkin = nullptr;
    updateXform();
    if (FontQuad* font = editor_object::editorFont())
      font->drawText(this, 5, formatString(u"%s %d", UString(getClass()->name), editorObjectUID));
  }
  Renderable::render();
  if (editor && editor->selection.get() == this) renderSelection();
}

void EditorObject::renderSelection() {
  using editor_object::kMeasureColour;
  if (editor_object::isLeftShiftDown() && ScreenView::current) {
    const V3 mouse = ScreenView::current->getMousePosition();
    drawOutline(position, mouse, kMeasureColour, 0);
    const V3 d = mouse - position;
    const double angle = std::atan2(double(d.y), double(d.x));
    if (FontQuad* font = editor_object::editorFont()) {
      font->drawTextAt(mouse.x, mouse.y - 15.0f, mouse.z, kMeasureColour, 3, formatString(u"%.1lf", double(d.length())));
      font->drawTextAt(mouse.x, mouse.y - 25.0f, mouse.z, kMeasureColour, 3, formatString(u"%.3lf rad", angle));
      font->drawTextAt(mouse.x, mouse.y - 35.0f, mouse.z, kMeasureColour, 3,
                       formatString(u"%.1lf deg", angle * 360.0 / editor_object::kTwoPi));
    }
  }
  if (nextSelected) {
    UColor colour = 0xffffffff;
    for (EditorObject* item = this; item; item = item->nextSelected, colour = 0xff00ff00)
      drawCircleMarker(item->boundsCentre, std::max(item->boundsRadius, 16.0f), colour);
  }
}

bool EditorObject::isMouseInside() {
  if (!isEditorActive()) return Renderable::isMouseInside();
  if (!bHasInvXform) {
    bHasInvXform = true;
    updateXform();
  }
  if (pSkin) return Renderable::isMouseInside();
  QEL_ASSERT(editorSkin!=NULL);
  pSkin = editorSkin;
  updateXform();
  const bool bInside = Renderable::isMouseInside();
  pSkin = nullptr;
  updateXform();
  return bInside;
}

void EditorObject::sendEditEvent(int32_t type) {
  Event event;
  event.type = type;
  event.pSender = this;
  event.pTarget = this;
  event.pDispatcher = EngineHooks::eventDispatcher;
  deliverEvent(event);
}

void EditorObject::notifyParentChanged() {
  sendEditEvent(EVENT_PARENT_CHANGED);
  notifyLinks();
}

void EditorObject::refresh() { updateXform(); }

bool EditorObject::handleEvent(const Event& event) {
  if (event.type == ContextEditor::EVENT_CHANGED) {
    refresh();
    return true;
  }
  return QelBase::onEvent(event);
}

bool EditorObject::onEvent(const Event& event) { return handleEvent(event); }

EditorObject* EditorObject::reportTimings() {
  DocumentPacket writer(PACKET_PERSISTENT);
  writer.startWriting();
  QelBase* self = this;
  writer.doPointer2(&self);
  const int32_t length = writer.getLength();
  DocumentPacket reader(PACKET_PERSISTENT, length);
  std::memcpy(reader.buffer, writer.buffer, size_t(length));
  reader.startReading(length);
  QelBase* copy = reader.readRoot();
  auto* item = dynamic_cast<EditorObject*>(copy);
  if (!item) {
    if (copy) copy->release();
    return nullptr;
  }
  reader.postReplicateAll();
  if (ContextEditor* editor = activeEditor()) item->editorObjectUID = editor->nextEditorObjectUID++;
  return item;
}

void EditorObject::moveBy(float dx, float dy, float dz) {
  position = position + V3(dx, dy, dz);
  updateXform();
  refresh();
}

void EditorObject::setRotation(float x, float y, float z) {
  rotation = V3(x, y, z);
  updateXform();
  refresh();
}

void EditorObject::setScale(float x, float y, float z) {
  scale = V3(x, y, z);
  updateXform();
  refresh();
}

Skin** EditorObject::getEditorSkin(const ClassInfo** skinClass) {
  if (bOwnsSkin) return nullptr;
  if (skinClass) *skinClass = Skin::staticClass();
  return &pSkin;
}

void EditorObject::drawOutline(V3 from, V3 to, UColor colourFrom, UColor colourTo) {
  using editor_object::at;
  if (colourTo == 0) colourTo = colourFrom;
  const V3 d = to - from;
  const float length = d.length();
  const V3 x = length > 0.0f ? d * (1.0f / length) : V3(1.0f, 0.0f, 0.0f);
  const V3 y(-x.y, x.x, 0.0f);
  const V3 mid = from + d * 0.5f;
  const Vertex line[2] = {at(from, colourFrom), at(to, colourTo)};
  editor_object::drawWorldPoints(PRIMITIVE_LINESTRIP, line, 2);
  const Vertex head[4] = {at(mid + x * -10.0f + y * 5.0f, colourFrom), at(mid, colourFrom),
                          at(mid + x * -10.0f + y * -5.0f, colourFrom), at(mid, colourFrom)};
  editor_object::drawWorldPoints(PRIMITIVE_LINELIST, head, 4);
}

void EditorObject::drawCircleMarker(V3 centre, float radius, UColor colour) {
  if (!EngineHooks::findResource) return;
  const Skin* skin = EffectRules::findSkin(u"editor_circle:0");
  const float scale = skin->width > 0.0f ? radius * 2.0f / skin->width : 1.0f;
  editor_object::drawSkinOnce(u"editor_circle:0", centre, scale, colour);
}

void EditorObject::drawCrossMarker(V3 position, UColor colour) { drawSymbol(u"editor_x:0", position, colour); }

void EditorObject::drawSymbol(const char16_t* skinName, V3 position, UColor colour) {
  editor_object::drawSkinOnce(skinName, position, 1.0f, colour);
}

void EditorObject::drawGradientLine(V3 from, V3 to, UColor colourFrom, UColor colourTo) {
  constexpr int kPoints = 32;
  Vertex strip[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    const float f = float(i) / float(kPoints - 1);
    UColor c = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const float a = float((colourFrom >> shift) & 0xff), b = float((colourTo >> shift) & 0xff);
      c |= UColor(uint32_t(a + (b - a) * f) & 0xff) << shift;
    }
    strip[i] = editor_object::at(from + (to - from) * f, c);
  }
  editor_object::drawWorldPoints(PRIMITIVE_LINESTRIP, strip, kPoints);
}

V3 EditorObject::toPlayCoordinates(V3 p) const {
  const GameWorld* gc = currentGameController();
  EditorLevel* level = nullptr;
  for (const QelBase* o = getParent(); o && !level; o = o->getParent())
    level = dynamic_cast<EditorLevel*>(const_cast<QelBase*>(o));
  if (!level && gc) level = dynamic_cast<EditorLevel*>(gc->level.get());
  if (!level) return p;
  return level->convertToPlayfield(gc ? gc->contextPlayfield : nullptr, p);
}

bool EditorObject::keyPressedWith(int code, int modifiers) {
  return qelCore && qelCore->pQelInput && qelCore->pQelInput->wasKeyPressedWithModifiers(code, modifiers);
}

bool EditorObject::keyTypedWith(int code, int modifiers) {
  QelInput* input = qelCore ? qelCore->pQelInput.get() : nullptr;
  return input && input->modifierState == modifiers && input->getTypedKey() == code;
}

QelBase* EditorObject::objectUnderMouse() {
  // The dispatcher's hovered object is found over every screen, so an item
  // in a scenery layer reaches a path or an item of the document's lists.
  if (EventDispatcher* dispatcher = EngineHooks::eventDispatcher)
    if (QelBase* hovered = dispatcher->getHovered(); hovered && hovered != this) return hovered;
  auto* screen = dynamic_cast<Context*>(findContext());
  if (!screen) return nullptr;
  for (int32_t n = 0; n < 2; ++n) {
    int32_t counter = n;
    QelBase* hit = screen->findMouseInside(&counter);
    if (hit != this) return hit;
  }
  return nullptr;
}

bool EditorObject::linkPathUnderMouse(const Event& event, TargetLink& link) {
  return linkUnderMouse(event, link, EditorBezierPath::staticClass());
}

bool EditorObject::linkUnderMouse(const Event& event, TargetLink& link, const ClassInfo* required) {
  constexpr int kLinkKey = 0x26;
  if (!isEditorActive() || event.type != EVENT_KEY || !keyPressedWith(kLinkKey, QelInput::MODIFIERS_CTRL)) return false;
  QelBase* hovered = objectUnderMouse();
  if (!hovered || !hovered->getClass()->isKindOf(required)) return false;
  link.set(hovered);
  sendEditEvent(EVENT_VALUE_CHANGED);
  return true;
}

void EditorObject::toggleInSlots(std::span<TargetLink> slots, QelBase* object) {
  if (!object || slots.empty()) return;
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    if (slots[slot].get() != object) continue;
    for (size_t later = slot; later + 1 < slots.size(); ++later) slots[later].set(slots[later + 1].get());
    slots.back().set(nullptr);
    return;
  }
  for (TargetLink& link : slots)
    if (!link.get()) {
      link.set(object);
      return;
    }
  slots.back().set(object);
}
