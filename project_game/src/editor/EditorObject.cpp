/*
 * Gives items of an edited level their shared behaviour: identity, icon, selection, mouse and
 * keyboard editing, copying and ordering. Events enter through onEvent and handleEvent, which
 * sends drags to dragBy, mouse sweeps to sweepOver and keys to handleKey; edits are then announced
 * by sendEditEvent. The selection is a chain that starts at the focused item and runs through
 * nextSelected, so moving, copying and marking several items all walk that chain. Without an
 * active editor most of this is skipped and events go to QelBase. The helpers at the end draw
 * markers and link items under the mouse for derived classes.
 */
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
#include "editor/EditorMarkerOverlay.h"
#include "editor/ParallaxLayer.h"
#include "engine/ContextManager.h"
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
#include "plat/KeyCodes.h"
#include "base/StringUtils.h"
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
  // A strip or list needs two points, so shorter input draws nothing, as does a missing graphics
  // device.
  if (!qelCore || !qelCore->pQelGraphics || !qelCore->pQelGraphics->dxDevice || count < 2) return;
  VertexBuffer buffer(count);
  for (int i = 0; i < count; ++i) buffer.pVertices[i] = points[i];
  buffer.upload();
  // The points are world coordinates already, so the transform left by an earlier draw must not be
  // applied to them.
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
  // The fields were written directly, so the transform has to be brought up to date before the
  // draw.
  marker.updateXform();
  marker.render();
}

FontQuad* editorFont() { return GameServices::get().gameFont(u"fontTiny"); }

// The keys of the editor's table (DirectInput codes).
constexpr int kKeyLeftShift = plat::KEY_LSHIFT, kKeyRightShift = plat::KEY_RSHIFT;
constexpr int kKeyR = plat::KEY_R, kKeyS = plat::KEY_S, kKeyDelete = plat::KEY_DELETE;
constexpr int kKeyPeriod = plat::KEY_PERIOD, kKeyComma = plat::KEY_COMMA;
constexpr int kKeyV = plat::KEY_V, kKeyF = plat::KEY_F, kKeyB = plat::KEY_B, kKeyZ = plat::KEY_Z, kKeyG = plat::KEY_G;
constexpr int kKey1 = plat::KEY_1, kKey2 = plat::KEY_2;
constexpr int kKeyUp = plat::KEY_UP, kKeyDown = plat::KEY_DOWN, kKeyLeft = plat::KEY_LEFT, kKeyRight = plat::KEY_RIGHT;

// The copy and every item under it, in tree order, take identities of their
// own: triggers and in-game objects find items by identity, so no two items
// of a level may share one.
void renumberCopiedItems(QelBase* o, ContextEditor& editor) {
  if (auto* item = dynamic_cast<EditorObject*>(o)) item->editorObjectUID = editor.nextEditorObjectUID++;
  // The walk goes on below objects that are not editor items, so an item nested under one still
  // gets its new number.
  for (BasicLink* p = o->pFirstChild; p; p = p->pNext) renumberCopiedItems(static_cast<QelBase*>(p), editor);
}

bool isLeftShiftDown() { return qelCore && qelCore->pQelInput && qelCore->pQelInput->isKeyDown(kKeyLeftShift); }

}  // namespace editor_object

EditorObject::EditorObject() {
  // Without an active editor no number is drawn and the field keeps its initial value.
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
  // A construct call that came from a sender is rejected and reported as false, so a peer cannot
  // trip the assertion below. Without a sender, a missing level is a failed check.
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
    // The editor icon is lent to pSkin for one draw and taken back, so pSkin stays null for the
    // tests that ask whether the item has a skin of its own. The transform is recomputed after
    // both changes.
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
    // The angle is counted from the positive x axis. A mouse 30 right of and 40 above the item
    // shows 50.0, 0.927 rad and 53.1 deg.
    const double angle = std::atan2(double(d.y), double(d.x));
    if (FontQuad* font = editor_object::editorFont()) {
      font->drawTextAt(mouse.x, mouse.y - 15.0f, mouse.z, kMeasureColour, 3, formatString(u"%.1lf", double(d.length())));
      font->drawTextAt(mouse.x, mouse.y - 25.0f, mouse.z, kMeasureColour, 3, formatString(u"%.3lf rad", angle));
      font->drawTextAt(mouse.x, mouse.y - 35.0f, mouse.z, kMeasureColour, 3,
                       formatString(u"%.1lf deg", angle * 360.0 / editor_object::kTwoPi));
    }
  }
  // A single selected item gets no circle. In a chain the focused item is white and the others
  // green, with a radius of at least 16 so that tiny items stay visible.
  if (nextSelected) {
    UColor colour = 0xffffffff;
    for (EditorObject* item = this; item; item = item->nextSelected, colour = 0xff00ff00)
      drawCircleMarker(item->boundsCentre, std::max(item->boundsRadius, 16.0f), colour);
  }
}

bool EditorObject::isMouseInside() {
  if (!isEditorActive()) return Renderable::isMouseInside();
  if (!bHasInvXform) {
    // The flag is raised before updateXform so that this call already sees it; later hit tests
    // skip the step.
    bHasInvXform = true;
    updateXform();
  }
  if (pSkin) return Renderable::isMouseInside();
  QEL_ASSERT(editorSkin!=NULL);
  // An item without a skin is tested against its icon, matching what render shows. The answer is
  // kept in bInside because pSkin must be null again before returning.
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
  // A notification that comes back while this item is still sending ends here; otherwise items
  // linked in a ring would notify each other without end.
  if (bNotifying) return;
  bNotifying = true;
  sendEditEvent(EVENT_PARENT_CHANGED);
  notifyLinks();
  bNotifying = false;
}

void EditorObject::refresh() { updateXform(); }

bool EditorObject::handleEvent(const Event& event) {
  switch (event.type) {
    // These events are handled before the editor is looked up, so links and transforms are also
    // kept up to date when no level is being edited.
    case EVENT_LINK_CHANGED:
    case EVENT_VALUE_CHANGED:
      notifyParentChanged();
      return QelBase::onEvent(event);
    case ContextEditor::EVENT_CHANGED:
      refresh();
      return QelBase::onEvent(event);
    default:
      break;
  }
  ContextEditor* editor = activeEditor();
  if (!editor) return QelBase::onEvent(event);
  switch (event.type) {
    case EVENT_FOCUS_GAINED:
      // Ctrl+Z returns to this position, so it undoes the moves made since the item last gained
      // the focus.
      editor->rememberedPosition = position;
      editor->refreshPropertyPanel(this);
      // A fresh focus starts a chain of one. duplicateSelection depends on this and links its
      // copies only after setting the focus.
      nextSelected = nullptr;
      return true;
    case EVENT_FOCUS_LOST:
      // When another object takes the focus the panel is left alone, since an editor item gaining
      // it refreshes the panel itself. The panel is emptied here only if the focus goes nowhere.
      if (event.newFocus) return QelBase::onEvent(event);
      if (ReplicationRole::current) editor->refreshPropertyPanel(nullptr);
      return true;
    case EVENT_DRAG:
      dragBy(editor);
      sendEditEvent(EVENT_VALUE_CHANGED);
      return true;
    case EVENT_CURSOR_MOVED:
      return sweepOver(event);
    case EVENT_KEY:
      return handleKey(event, editor);
    default:
      return QelBase::onEvent(event);
  }
}

bool EditorObject::onEvent(const Event& event) { return handleEvent(event); }

void EditorObject::dragBy(ContextEditor*) {
  using editor_object::kTwoPi;
  QelInput* input = qelCore ? qelCore->pQelInput.get() : nullptr;
  Context* screen = nullptr;
  // The nearest enclosing screen supplies the mouse, so its position and motion are in the
  // coordinates of the screen that holds the item.
  for (QelBase* o = getParent(); o && !screen; o = o->getParent()) screen = dynamic_cast<Context*>(o);
  if (!input || !screen) return;
  const V3 m = screen->getMousePosition(), motion = screen->getMouseMotion(), m0 = m - motion, p = position;
  const int modifiers = input->modifierState;
  if (input->isKeyDownWithModifiers(editor_object::kKeyR, QelInput::MODIFIERS_NONE)) {
    // Adds the angle the mouse swept around the item since the last motion: going from directly
    // right of it to directly above it adds a quarter turn.
    double a = double(rotation.z) + std::atan2(double(m.y - p.y), double(m.x - p.x)) -
               std::atan2(double(m0.y - p.y), double(m0.x - p.x));
    a = std::fmod(a, kTwoPi);
    // fmod keeps the sign, so a negative angle is raised into the range from 0 to 2 pi: -0.2
    // becomes about 6.083.
    if (a < 0.0) a += kTwoPi;
    // A tiny negative angle raised by 2 pi rounds to 2 pi in single precision.
    float z = float(a);
    if (z >= float(kTwoPi)) z = 0.0f;
    setRotation(0.0f, 0.0f, z);
  } else if (input->isKeyDown(editor_object::kKeyS)) {
    const V3 local = world2local(m), local0 = world2local(m0);
    // The factor is the ratio of the mouse's distances from the item's origin: 20 before and 30
    // now gives 1.5. A previous distance of zero leaves that axis unscaled.
    float fx = local0.x != 0.0f ? std::fabs(local.x / local0.x) : 1.0f;
    float fy = local0.y != 0.0f ? std::fabs(local.y / local0.y) : 1.0f;
    // Shift keeps the two factors apart. Otherwise both take the mean, so 1.5 and 1.1 become 1.3,
    // and Alt then applies it just to the axis with the larger mouse motion.
    if (modifiers != QelInput::MODIFIERS_SHIFT) {
      fx = fy = (fx + fy) * 0.5f;
      if (modifiers == QelInput::MODIFIERS_ALT) {
        if (std::fabs(motion.x) > std::fabs(motion.y)) fy = 1.0f;
        else fx = 1.0f;
      }
    }
    // Later drags multiply the scale, so one that reached zero could not grow again. The size is
    // held at 0.01 or more: 0.004 becomes 0.01 and -0.004 becomes -0.01.
    const auto atLeast = [](float v) { return std::fabs(v) >= 0.01f ? v : (v > 0.0f ? 0.01f : -0.01f); };
    if (modifiers == QelInput::MODIFIERS_CTRL) setScale(1.0f, 1.0f, 1.0f);
    else setScale(atLeast(scale.x * fx), atLeast(scale.y * fy), scale.z);
  } else {
    // Items move by whole units, so a motion of 0.7 moves nothing. Moving applies to the whole
    // chain, while the rotating and scaling above change this item alone.
    const float dx = std::trunc(motion.x), dy = std::trunc(motion.y);
    if (dx == 0.0f && dy == 0.0f) return;
    for (EditorObject* item = this; item; item = item->nextSelected) item->moveBy(dx, dy, 0.0f);
  }
}

bool EditorObject::chainHolds(const EditorObject* item) const {
  // The search starts behind this item, so the head of the chain is not reported as held.
  for (const EditorObject* o = nextSelected; o; o = o->nextSelected)
    if (o == item) return true;
  return false;
}

bool EditorObject::sweepOver(const Event& event) {
  constexpr int kRightButton = 1;
  QelInput* input = qelCore ? qelCore->pQelInput.get() : nullptr;
  EventDispatcher* dispatcher = EngineHooks::eventDispatcher;
  auto* hovered = dispatcher ? dynamic_cast<EditorObject*>(dispatcher->getHovered()) : nullptr;
  // Sweeping needs the right button held and another editor item under the mouse. This item is
  // excluded, because linking it behind itself would close the chain into a ring.
  if (!input || !input->isMouseButtonDown(kRightButton) || !hovered || hovered == this) return QelBase::onEvent(event);
  if (input->isKeyDown(editor_object::kKeyLeftShift)) {
    if (!chainHolds(hovered)) return QelBase::onEvent(event);
    for (EditorObject* o = this; o; o = o->nextSelected)
      if (o->nextSelected == hovered) {
        o->nextSelected = hovered->nextSelected;
        break;
      }
    // The removed item must drop its own link too, or it would still lead into the rest of the
    // chain.
    hovered->nextSelected = nullptr;
    return true;
  }
  // An item already in the chain is not linked again, since a second entry would make the loops
  // over the chain run round for ever.
  if (chainHolds(hovered)) return false;
  // New items go directly behind the head: with A already selected, sweeping over B gives this, B,
  // A.
  hovered->nextSelected = nextSelected;
  nextSelected = hovered;
  return QelBase::onEvent(event);
}

bool EditorObject::handleKey(const Event& event, ContextEditor* editor) {
  namespace K = editor_object;
  QelInput* input = qelCore ? qelCore->pQelInput.get() : nullptr;
  if (!input) return QelBase::onEvent(event);
  constexpr int kCtrl = QelInput::MODIFIERS_CTRL, kNone = QelInput::MODIFIERS_NONE;
  if (input->wasKeyPressed(K::kKeyDelete)) {
    // The parent's next tick releases it, with its children and the links to it.
    if (!bUndeletable) bDead = true;
    // The key counts as handled even for an undeletable item, which simply stays.
    return true;
  }
  if (input->wasKeyPressed(K::kKeyPeriod) || input->wasKeyPressed(K::kKeyComma)) {
    const bool bAfter = input->wasKeyPressed(K::kKeyPeriod);
    // With the right Shift key the item goes to the end of its list, or on to the neighbouring
    // layer. Without it the item under the mouse is the target, and nothing moves if there is
    // none.
    if (input->isKeyDown(K::kKeyRightShift)) {
      if (bAfter) moveProxyAfter(nullptr);
      else moveProxyBefore(nullptr);
    } else if (auto* other = dynamic_cast<EditorObject*>(objectUnderMouse())) {
      if (bAfter) moveProxyAfter(other);
      else moveProxyBefore(other);
    }
    return QelBase::onEvent(event);
  }
  if (keyPressedWith(K::kKeyV, kCtrl)) {
    duplicateSelection();
    return true;
  }
  if (keyPressedWith(K::kKeyF, kCtrl)) {
    // Repeated presses go round three states: (2, 3) becomes (-2, 3), then (2, -3), then (2, 3)
    // again.
    const float sx = scale.x, sy = scale.y;
    if (sy < 0.0f) Renderable::setScale(std::fabs(sx), std::fabs(sy), scale.z);
    else if (sx > 0.0f) Renderable::setScale(-sx, std::fabs(sy), scale.z);
    else if (sy > 0.0f) Renderable::setScale(std::fabs(sx), -sy, scale.z);
    return true;
  }
  if (keyPressedWith(K::kKeyB, kCtrl)) {
    const ClassInfo* skinClass = nullptr;
    Skin** field = getEditorSkin(&skinClass);
    if (!field || !editor->markerOverlay) return QelBase::onEvent(event);
    // The overlay gets the address of the skin field, not just its value, so it can work on this
    // item's field directly.
    editor->markerOverlay->setTarget(this, field, skinClass);
    if (ContextManager* manager = GameServices::get().contextManager()) manager->addContext(editor->markerOverlay);
    return true;
  }
  if (keyPressedWith(K::kKeyZ, kCtrl)) {
    // The way back is applied as an offset through moveBy; a second press finds an offset of zero.
    const V3 back = editor->rememberedPosition - position;
    moveBy(back.x, back.y, back.z);
    sendEditEvent(EVENT_VALUE_CHANGED);
    return true;
  }
  if (keyPressedWith(K::kKey1, kNone) || keyPressedWith(K::kKey2, kNone)) {
    if (bOwnsSkin || !pSkin) return QelBase::onEvent(event);
    stepSkin(keyPressedWith(K::kKey1, kNone) ? -1 : 1);
    return true;
  }
  if (keyPressedWith(K::kKeyG, kCtrl)) {
    // A grid below one unit snaps nothing.
    const int32_t g = editor->gridSize;
    if (g > 0) {
      // Half a step is added before truncating, so positive coordinates go to the nearest line:
      // with a grid of 16, x = 23 gives 16 and x = 24 gives 32.
      const float half = float(g / 2), step = float(g);
      const float x = std::trunc((position.x + half) / step) * step;
      const float y = std::trunc((position.y + half) / step) * step;
      moveBy(x - position.x, y - position.y, 0.0f);
    }
    sendEditEvent(EVENT_VALUE_CHANGED);
    return true;
  }
  static constexpr struct {
    int key;
    float dx, dy;
  } kNudges[] = {{K::kKeyUp, 0, 1}, {K::kKeyDown, 0, -1}, {K::kKeyLeft, -1, 0}, {K::kKeyRight, 1, 0}};
  for (const auto& nudge : kNudges)
    if (keyPressedWith(nudge.key, kNone)) {
      moveBy(nudge.dx, nudge.dy, 0.0f);
      // A nudge moves this item by one unit and not the rest of the chain; the event still goes on
      // to QelBase.
      return QelBase::onEvent(event);
    }
  return QelBase::onEvent(event);
}

void EditorObject::stepSkin(int32_t delta) {
  if (!EngineHooks::resourceNameOf || !EngineHooks::findResource) return;
  const UString name = EngineHooks::resourceNameOf(pSkin);
  const size_t colon = name.find(u':');
  // The name must have the form "sheet:number". "editor_icons:7" stepped by 1 asks for
  // "editor_icons:8"; a name without a colon or number, or a result that is not a skin, leaves the
  // item as it was.
  if (colon == UString::npos) return;
  int32_t number = 0;
  if (!scanInt(name.substr(colon + 1), &number)) return;
  const UString stepped = formatString(u"%s:%d", name.substr(0, colon), number + delta);
  if (auto* skin = dynamic_cast<Skin*>(EngineHooks::findResource(stepped))) setSkin(skin);
}

EditorObject* EditorObject::copyBehind(EditorObject* source) {
  QelBase* parent = source->getParent();
  // reportTimings is what makes the copy; its timing lines are a by-product. An item without a
  // parent is not copied, as there is no list to put the copy in.
  EditorObject* copy = parent ? source->reportTimings() : nullptr;
  if (!copy) return nullptr;
  parent->insertChildAfter(copy, source);
  copy->moveProxyAfter(source);
  // The offset keeps the copy from lying exactly on its source.
  copy->moveBy(10.0f, -10.0f, 0.0f);
  return copy;
}

void EditorObject::duplicateSelection() {
  // A focused item that must not be copied stops the whole command, while one further down the
  // chain is just left out.
  if (bUnduplicatable) return;
  EditorObject* first = copyBehind(this);
  if (!first) return;
  // The focus clears the copy's chain, so the chain is built after it.
  if (EventDispatcher* dispatcher = EngineHooks::eventDispatcher) dispatcher->setFocus(first);
  EditorObject* last = first;
  // This item's own chain can still be walked here, because losing the focus does not clear it.
  for (EditorObject* item = nextSelected; item; item = item->nextSelected) {
    if (item->bUnduplicatable) continue;
    if (EditorObject* copy = copyBehind(item)) {
      last->nextSelected = copy;
      last = copy;
    }
  }
}

// Copies the item by writing it into a packet in memory and reading it back, which also brings in
// what the packet stores under it. The caller receives a copy without a place in the level and has
// to insert it.
EditorObject* EditorObject::reportTimings() {
  using C = ContextEditor;
  // Not a stored document: links keep their targets, so the scratch packet
  // carries them by serial number; it starts small and grows with the item.
  constexpr int32_t kScratchStart = 4096;
  DocumentPacket scratch(PACKET_PERSISTENT, kScratchStart);
  scratch.bGrowable = true;
  scratch.bLinksBySerial = true;
  const double t0 = C::clockSeconds();
  scratch.startWriting();
  QelBase* self = this;
  scratch.doPointer2(&self);
  const double t1 = C::clockSeconds();
  scratch.rewindForReading();
  const double t2 = C::clockSeconds();
  QelBase* copy = scratch.readRoot();
  auto* item = dynamic_cast<EditorObject*>(copy);
  // A copy that is not an editor item is released here, since nobody else would receive it.
  if (copy && !item) copy->release();
  if (item) scratch.postReplicateAll();
  const double t3 = C::clockSeconds();
  if (!item) return nullptr;
  // The copy was read from its source's data, so it needs fresh numbers before anything can look
  // it up by identity.
  if (ContextEditor* editor = activeEditor()) editor_object::renumberCopiedItems(item, *editor);
  C::consoleLine(formatString(u"Saving time=%.9lf", t1 - t0));
  C::consoleLine(formatString(u"Creation time=%.9lf", t2 - t1));
  // "Creation" spans the rewind of the packet, while "Loading" covers reading the objects and
  // their post-replicate calls.
  C::consoleLine(formatString(u"Loading time=%.9lf", t3 - t2));
  return item;
}

void EditorObject::moveProxyAfter(EditorObject* target) {
  QelBase* parent = getParent();
  if (target) {
    QelBase* targetParent = target->getParent();
    QEL_ASSERT(targetParent!=NULL);
    // Items are reordered among siblings only; a target under another parent, or the item itself,
    // changes nothing.
    if (targetParent != parent || target == this) return;
    // Within one parent the plain BasicLink call unlinks the item for relinking. A move to another
    // layer further down uses the parents' own removeChild and addChild instead.
    parent->BasicLink::removeChild(this);
    parent->insertChildAfter(this, target);
    return;
  }
  if (!parent) return;
  // An item with a sibling behind it goes to the end of its list first. Only when it is already
  // last does the next call carry it into the following layer.
  if (pNext) {
    parent->BasicLink::removeChild(this);
    parent->BasicLink::addChild(this);
    return;
  }
  EditorLevel* level = theLevel();
  // The loop stops before the front layer, which has no layer after it, so the last item there
  // stays where it is.
  for (int32_t layer = EditorLevel::LAYER_REARPARALLAX; level && layer < EditorLevel::LAYER_FRONTPARALLAX; ++layer)
    if (parent == level->getLayer(layer)) {
      if (ParallaxLayer* next = level->getLayer(layer + 1)) {
        parent->removeChild(this);
        next->addChild(this);
      }
      return;
    }
}

void EditorObject::moveProxyBefore(EditorObject* target) {
  QelBase* parent = getParent();
  if (target) {
    QelBase* targetParent = target->getParent();
    QEL_ASSERT(targetParent!=NULL);
    if (targetParent != parent || target == this) return;
    parent->BasicLink::removeChild(this);
    parent->insertChildBefore(this, target);
    return;
  }
  if (!parent) return;
  // The mirror of moveProxyAfter: first to the head of the list, then, from there, to the head of
  // the layer before. The rear layer has none before it and is left out of the loop.
  if (pPrev) {
    parent->BasicLink::removeChild(this);
    parent->addChildFirst(this);
    return;
  }
  EditorLevel* level = theLevel();
  for (int32_t layer = EditorLevel::LAYER_FRONTPARALLAX; level && layer > EditorLevel::LAYER_REARPARALLAX; --layer)
    if (parent == level->getLayer(layer)) {
      if (ParallaxLayer* next = level->getLayer(layer - 1)) {
        parent->removeChild(this);
        next->addChildFirst(this);
      }
      return;
    }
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
  // A null return tells callers that the skin cannot be swapped, and skinClass is then left
  // unwritten. Otherwise the caller may write through the returned address, which is pSkin itself.
  if (bOwnsSkin) return nullptr;
  if (skinClass) *skinClass = Skin::staticClass();
  return &pSkin;
}

void EditorObject::drawOutline(V3 from, V3 to, UColor colourFrom, UColor colourTo) {
  using editor_object::at;
  if (colourTo == 0) colourTo = colourFrom;
  const V3 d = to - from;
  const float length = d.length();
  // Two equal points have no direction, so the x axis stands in and a division by zero is avoided.
  const V3 x = length > 0.0f ? d * (1.0f / length) : V3(1.0f, 0.0f, 0.0f);
  const V3 y(-x.y, x.x, 0.0f);
  const V3 mid = from + d * 0.5f;
  const Vertex line[2] = {at(from, colourFrom), at(to, colourTo)};
  editor_object::drawWorldPoints(PRIMITIVE_LINESTRIP, line, 2);
  // The arrow head sits at the middle of the line and points towards its end: from (0,0) to
  // (100,0) its strokes run from (40,5) and (40,-5) to (50,0).
  const Vertex head[4] = {at(mid + x * -10.0f + y * 5.0f, colourFrom), at(mid, colourFrom),
                          at(mid + x * -10.0f + y * -5.0f, colourFrom), at(mid, colourFrom)};
  editor_object::drawWorldPoints(PRIMITIVE_LINELIST, head, 4);
}

void EditorObject::drawCircleMarker(V3 centre, float radius, UColor colour) {
  if (!EngineHooks::findResource) return;
  const Skin* skin = EffectRules::findSkin(u"editor_circle:0");
  // The skin is scaled until its width equals the diameter: a radius of 50 on a skin 50 wide gives
  // 2. A skin without a width is drawn at scale 1.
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
    // Dividing by 31, not 32, puts the last point exactly on the end of the line with the full end
    // colour.
    const float f = float(i) / float(kPoints - 1);
    UColor c = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      // The four bytes of the colour are blended one at a time, so no channel spills into its
      // neighbour: from 0 to 255 at point 10 of 31 a channel is 82.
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
  // The level that encloses the item comes first, and the running game's level is the fallback.
  // With neither, the point is returned unconverted.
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
  // Unlike keyPressedWith, this compares the typed key, and the modifiers have to match exactly.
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
    // The screen is asked with the counter at 0 and, if that finds this item itself, once more at
    // 1, so an item below this one can be found. A miss is returned at once as null.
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
  // The class is checked before the link is touched, so a wrong object leaves the old target in
  // place. The false result lets the caller pass the event on.
  if (!hovered || !hovered->getClass()->isKindOf(required)) return false;
  link.set(hovered);
  sendEditEvent(EVENT_VALUE_CHANGED);
  return true;
}

void EditorObject::toggleInSlots(std::span<TargetLink> slots, QelBase* object) {
  if (!object || slots.empty()) return;
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    if (slots[slot].get() != object) continue;
    // The later entries move down to close the gap, so the filled slots stay together: removing A
    // from A, B, C leaves B, C and an empty last slot.
    for (size_t later = slot; later + 1 < slots.size(); ++later) slots[later].set(slots[later + 1].get());
    slots.back().set(nullptr);
    return;
  }
  for (TargetLink& link : slots)
    if (!link.get()) {
      link.set(object);
      return;
    }
  // With no slot free the last one is replaced: adding D to A, B, C gives A, B, D.
  slots.back().set(object);
}
