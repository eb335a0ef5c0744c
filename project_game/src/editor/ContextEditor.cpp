/*
 * Runs the editor's screen: a property panel for one selected object, the camera over the level,
 * and a grid with a line from the panel to the selection. refreshPropertyPanel builds a tree of
 * properties under propertyHolder and a matching tree of rows under widgetRoot, and both are
 * emptied together. The selection is a link, so the loss of the object comes back through onEvent
 * and clears the panel. Events from the rows arrive in onChildEventDone, which moves or lays out
 * the panel and tells the edited object. tickContents turns mouse and keys into camera moves and
 * panel changes.
 */
#include "editor/ContextEditor.h"
#include "rpc/ContextEditorRPCTable.h"

#include <algorithm>
#include <initializer_list>

#include "base/ClassInfo.h"
#include "base/LogicalScreen.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMarkerOverlay.h"
#include "editor/EditorObject.h"
#include "editor/PropertyEditorBitflag.h"
#include "editor/PropertyEditorBool.h"
#include "editor/PropertyEditorClass.h"
#include "editor/PropertyEditorEnum.h"
#include "editor/PropertyEditorGroup.h"
#include "editor/PropertyEditorItem.h"
#include "editor/PropertyEditorPointer.h"
#include "editor/PropertyEditorRPC.h"
#include "editor/PropertyEditorSubObject.h"
#include "editor/PropertyEditorText.h"
#include "engine/Console.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "gfx/Camera.h"
#include "gfx/VertexBuffer.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyBitflag.h"
#include "object/PropertyBool.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnumBase.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertyRPC.h"
#include "object/PropertyReferenceBase.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"
#include "object/RuntimeClassManager.h"
#include "plat/KeyCodes.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(ContextEditor, Context, QEL_FACTORY(ContextEditor));

namespace context_editor {

constexpr uint32_t kHiddenPropertyFlags = 0x90;
constexpr int kMiddleButton = 2;
constexpr UColor kLineFrom = 0xff408080;
constexpr UColor kLineTo = 0xff80ffff;
constexpr UColor kGridColour = 0x20ffffff;

// Gives 0 without a time keeper; the timings printed by refreshPropertyPanel are then 0.0 ms.
double clockSeconds() { return qel && qel->pTimeKeeper ? qel->pTimeKeeper->getPhysicalTime() : 0.0; }

void consoleLine(const UString& text) {
  if (qel && qel->pConsole) qel->pConsole->printLine(text);
}

// The nearest screen among the object and its ancestors, or none.
Context* screenOf(QelBase* o) {
  // The walk starts at the object itself, so a screen is its own answer, and a null object gives
  // null.
  for (; o; o = o->getParent())
    if (auto* screen = dynamic_cast<Context*>(o)) return screen;
  return nullptr;
}

// Compares class records for identity, not kinship: a property whose getClass is not one of those
// listed in makeRow falls through to the plain row at its end.
bool isExactly(const Property* p, const ClassInfo* c) { return p->getClass() == c; }

// The kind of row for the property's exact class, and whether the row holds
// rows for its children.
PropertyEditorItem* makeRow(GUItheme* theme, Property* p, bool* bNested) {
  *bNested = true;
  if (isExactly(p, PropertyContainer::staticClass())) return new PropertyEditorGroup(theme, p);
  if (isExactly(p, PropertyRPCBase::staticClass())) return new PropertyEditorRPC(theme, p);
  if (isExactly(p, PropertyClass::staticClass())) return new PropertyEditorClass(theme, p);
  *bNested = false;
  if (isExactly(p, PropertyBool::staticClass())) return new PropertyEditorBool(theme, p);
  if (isExactly(p, PropertySubObject::staticClass())) return new PropertyEditorSubObject(theme, p);
  if (isExactly(p, PropertyPointer::staticClass()) || isExactly(p, PropertyReferenceBase::staticClass()))
    return new PropertyEditorPointer(theme, p);
  if (isExactly(p, PropertyEnumBase::staticClass())) return new PropertyEditorEnum(theme, p);
  if (isExactly(p, PropertyBitflag::staticClass())) return new PropertyEditorBitflag(theme, p);
  for (const ClassInfo* text : {PropertyInt::staticClass(), PropertyFloat::staticClass(), PropertyDouble::staticClass(),
                                PropertyUString::staticClass(), PropertyDWORD::staticClass(),
                                PropertyUColor::staticClass()})
    if (isExactly(p, text)) return new PropertyEditorText(theme, p);
  return new PropertyEditorItem(theme, p);
}

}  // namespace context_editor

// The marker board is no child of the editor but a separate object, which is why the destructor
// has to delete it. The panel starts near a corner: a logical screen of 800 by 600 would give
// (290, 290).
ContextEditor::ContextEditor()
    : markerOverlay(new EditorMarkerOverlay()),
      selection(this),
      panelOrigin(float(kLogicalScreenWidth) / 2.0f - 110.0f, float(kLogicalScreenHeight) / 2.0f - 10.0f, 0.0f),
      editorCamera(0.0f, 0.0f, -float(kLogicalScreenWidth) / 2.0f) {
  // Never written with the level; the property tree is never drawn.
  propertyHolder = addChild(new QelBase());
  propertyHolder->bSkipSerialize = true;
  propertyHolder->bHidden = true;
  widgetRoot = addChild(new QelBase());
  widgetRoot->bSkipSerialize = true;
}

ContextEditor::~ContextEditor() {
  // A board still on the screen stack leaves it first, so that the manager
  // keeps no pointer to it.
  if (auto* manager = dynamic_cast<ContextManager*>(markerOverlay->getParent())) manager->removeContext(markerOverlay);
  delete markerOverlay;
  // No event reaches the editor while it goes.
  selection.pOwner = nullptr;
  selection.set(nullptr);
}

void ContextEditor::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  container.add(new PropertyInt(u"nextEditorObjectUID", 0, &nextEditorObjectUID));
  PropertyContainer* camera = container.add(new PropertyContainer(u"editorCamera", 0));
  camera->add(new PropertyFloat(u"x", 0, &editorCamera.x));
  camera->add(new PropertyFloat(u"y", 0, &editorCamera.y));
  camera->add(new PropertyFloat(u"z", 0, &editorCamera.z));
  container.add(new PropertyUString(u"levelName", 0, &levelName));
  container.add(new PropertyRPC<RPC_ContextEditor_showClassConstructors>(u"showClassConstructors", 0, this));
}

double ContextEditor::clockSeconds() { return context_editor::clockSeconds(); }

void ContextEditor::consoleLine(const UString& text) { context_editor::consoleLine(text); }

// Gives null unless the current level is an EditorLevel with its editor set; the camera and the
// input handling depend on this test.
EditorLevel* ContextEditor::activeLevel() const {
  auto* level = dynamic_cast<EditorLevel*>(GameServices::get().currentLevel());
  return level && level->editor ? level : nullptr;
}

// The panel has one root row at most, since widgetRoot is emptied before a new tree is shown.
PropertyEditorItem* ContextEditor::panelRoot() const {
  return widgetRoot->pFirstChild ? dynamic_cast<PropertyEditorItem*>(static_cast<QelBase*>(widgetRoot->pFirstChild))
                                 : nullptr;
}

// The editor's own copy changes even without an active level; it is the value stored as a property
// and handed to the level after replication.
void ContextEditor::setEditorCamera(float x, float y, float z) {
  editorCamera = V3(x, y, z);
  if (EditorLevel* level = activeLevel()) level->setCamera(x, y, z);
}

// Builds the row and, for the nested kinds, the rows of its children by calling itself. Without a
// theme it gives null, and the callers then add nothing.
PropertyEditorItem* ContextEditor::createPropertyWidget(Property* property) {
  GUItheme* theme = GameServices::get().minimalTheme();
  if (!theme) return nullptr;
  bool bNested = false;
  PropertyEditorItem* row = context_editor::makeRow(theme, property, &bNested);
  if (bNested)
    for (BasicLink* p = property->pFirstChild; p; p = p->pNext)
      if (auto* child = dynamic_cast<Property*>(static_cast<QelBase*>(p)))
        if (PropertyEditorItem* childRow = createPropertyWidget(child)) row->appendChild(childRow);
  return row;
}

void ContextEditor::layoutPanel() {
  if (PropertyEditorItem* root = panelRoot()) {
    // Layout works on a copy, so panelPosition keeps the place that dragging gave it.
    V3 at = panelPosition;
    root->layout(at, PANEL_WIDTH);
  }
}

void ContextEditor::showTree(Property* tree) {
  if (PropertyEditorItem* row = createPropertyWidget(tree)) widgetRoot->addChild(row);
  layoutPanel();
}

void ContextEditor::refreshPropertyPanel(QelBase* object) {
  using context_editor::clockSeconds;
  // Selecting the same object again leaves the panel as it is; to rebuild it, clear it with null
  // first. Null itself passes this test, so clearing goes through even when nothing is selected.
  if (object && object == selection.get()) return;
  propertyHolder->releaseChildren();
  widgetRoot->releaseChildren();
  selection.set(object);
  if (!object) return;

  const double t0 = clockSeconds();
  PropertyContainer* container = object->buildPropertyContainer();
  const double t1 = clockSeconds();
  // The construct action and the hidden properties stay out of the panel.
  container->releaseMatching(context_editor::kHiddenPropertyFlags);
  const double t2 = clockSeconds();
  propertyHolder->addChild(container);
  if (PropertyEditorItem* row = createPropertyWidget(container)) widgetRoot->addChild(row);
  const double t3 = clockSeconds();
  // A new selection puts the panel back at its starting place, whereas layoutPanel alone keeps the
  // place it was dragged to.
  panelPosition = panelOrigin;
  layoutPanel();
  const double t4 = clockSeconds();

  context_editor::consoleLine(formatString(u"getProperties(): %.1lf ms", (t1 - t0) * 1000.0));
  context_editor::consoleLine(formatString(u"removeFlaggedProperties(): %.1lf ms", (t2 - t1) * 1000.0));
  context_editor::consoleLine(formatString(u"makeGUI(): %.1lf ms", (t3 - t2) * 1000.0));
  context_editor::consoleLine(formatString(u"refresheditedprops(): %.1lf ms", (t4 - t3) * 1000.0));
  // The serial number names the object in place of its address.
  context_editor::consoleLine(
      formatString(u"Now editing %08lx (%s)", uint32_t(object->objectSerial), object->getClass()->getName()));
}

void ContextEditor::local_showClassConstructors() {
  // With the selection cleared, a value changed in the class list has no edited object to report
  // to.
  refreshPropertyPanel(nullptr);
  auto* classes = new PropertyContainer(u"CLASSES", 0);
  propertyHolder->addChild(classes);
  const RuntimeClassManager& registry = *RuntimeClassManager::getInstance();
  for (const ClassInfo* info : registry.classArray) {
    // Only item classes that can be made (the table's placeholders cannot).
    if (!info->isKindOf(EditorObject::staticClass()) || !info->factory) continue;
    context_editor::consoleLine(formatString(u"%d: %s", info->index, info->getName()));
    auto* entry = new PropertyClass(0, info, info->getName());
    BasicLink* before = nullptr;
    // Keeps the list sorted while it grows: the search stops at the first entry that compares
    // greater. B put into A, C lands before C, and an equal name goes after those already there.
    for (BasicLink* p = classes->pFirstChild; p && !before; p = p->pNext)
      if (RuntimeClassManager::compareNames(static_cast<Property*>(static_cast<QelBase*>(p))->name, entry->name) > 0)
        before = p;
    if (before) classes->insertChildBefore(entry, before);
    else classes->addChild(entry);
  }
  showTree(classes);
}

bool ContextEditor::onEvent(const Event& event) {
  // The rows' properties can point into the object's members, so they must go when it does. The
  // link is compared because just the loss of the selection concerns the panel.
  if (event.type == EVENT_LINK_CLEARED && event.pLink == &selection) refreshPropertyPanel(nullptr);
  return QelBase::onEvent(event);
}

bool ContextEditor::isInPanel(const QelBase* o) const {
  for (; o; o = o->getParent())
    if (o == widgetRoot || o == propertyHolder) return true;
  return false;
}

// Reacts to events from the panel's own rows or properties and passes every event on to the base
// afterwards.
bool ContextEditor::onChildEventDone(const Event& event) {
  if (event.type == EVENT_DRAG && isInPanel(event.pSender)) {
    panelPosition += getMouseMotion();
    layoutPanel();
  } else if (event.type == EVENT_VALUE_CHANGED && isInPanel(event.pSender)) {
    // The object hears of a change made through the panel by this event; without a selection the
    // panel is just laid out again.
    if (QelBase* edited = selection.get(); edited && qel->pEventDispatcher)
      qel->pEventDispatcher->sendEvent(EVENT_CHANGED, this, edited);
    layoutPanel();
  }
  return QelBase::onChildEventDone(event);
}

void ContextEditor::netPostReplicate() {
  Context::netPostReplicate();
  // The camera has just arrived with the other properties, and this hands it to the level.
  if (activeLevel()) setEditorCamera(editorCamera.x, editorCamera.y, editorCamera.z);
}

void ContextEditor::tickContents(double time, double step) {
  Context::tickContents(time, step);
  EditorLevel* level = activeLevel();
  if (!level || !qel->pQelInput) return;
  QelInput& input = *qel->pQelInput;
  const int wheel = input.getMouseWheel();
  const V3 c = level->getCameraPosition();
  if (wheel != 0 && c.z != 0.0f) {
    // Camera z is negative, so halving it moves closer and doubling it moves away, within the two
    // limits.
    const float z = std::clamp(c.z * (wheel > 0 ? 0.5f : 2.0f), ZOOM_FARTHEST, ZOOM_NEAREST);
    const float f = z / c.z;
    Context* levelScreen = context_editor::screenOf(level);
    // The mouse is read through the level's screen where there is one, because the camera position
    // it is combined with belongs to the level.
    const V3 m = levelScreen ? levelScreen->getMousePosition() : getMousePosition();
    // Keeps the point under the cursor still: with the camera at 100, the mouse at 300 and z
    // halved, f is 0.5 and the camera goes to 200, so the distance to the mouse shrinks from 200
    // to 100 along with the view. If the clamp leaves z unchanged, f is 1 and nothing moves.
    setEditorCamera(c.x + (m.x - c.x) * (1.0f - f), c.y + (m.y - c.y) * (1.0f - f), z);
  }
  if (input.isMouseButtonDown(context_editor::kMiddleButton)) {
    // Read again because the zoom above may have moved the camera in this same tick.
    const V3 now = level->getCameraPosition();
    // Scales cursor movement by the camera's distance: at a z of minus half the logical width f is
    // 1, at twice that distance it is 2 and a cursor step of 10 shifts the camera by 20. The shift
    // is subtracted, so the picture follows the cursor.
    const float f = -now.z / (float(kLogicalScreenWidth) * 0.5f);
    const V3 d = input.getCursorDelta();
    setEditorCamera(now.x - d.x * f, now.y - d.y * f, now.z - float(wheel) * f);
  }
  if (input.wasKeyPressed(plat::KEY_F1)) {
    panelPosition = panelOrigin;
    local_showClassConstructors();
  }
  if (input.wasKeyPressed(plat::KEY_F2)) refreshPropertyPanel(level);
  if (input.wasKeyPressed(plat::KEY_F3)) refreshPropertyPanel(this);
}

void ContextEditor::renderContents() {
  Context::renderContents();
  if (auto* item = dynamic_cast<Renderable*>(selection.get())) {
    const Context* itemScreen = context_editor::screenOf(item->getParent());
    // The item's position is in its own screen's coordinates and has to be converted before a line
    // can join it to the panel.
    const V3 at = itemScreen ? convertPoint(itemScreen, item->position) : item->position;
    drawLine(panelPosition.x - float(PANEL_WIDTH) / 2.0f, panelPosition.y, at.x, at.y, context_editor::kLineFrom,
             context_editor::kLineTo);
  }
  Context* levelScreen = context_editor::screenOf(activeLevel());
  // The grid belongs to the level's space, so it is drawn through that screen's camera.
  if (levelScreen && levelScreen->camera) levelScreen->camera->apply();
  const float w = float(kLogicalScreenWidth), h = float(kLogicalScreenHeight);
  // i takes -5, -3, -1, 1 and 3. Each outline supplies the lines at i and i + 1, so five bands
  // each way give a grid of one-screen cells.
  for (int i = -5; i <= 3; i += 2) {
    drawRectOutline(-5.0f * w, float(i) * h, 5.0f * w, float(i + 1) * h, context_editor::kGridColour);
    drawRectOutline(float(i) * w, -5.0f * h, float(i + 1) * w, 5.0f * h, context_editor::kGridColour);
  }
  // Puts the editor's own camera back, so that what is drawn next does not use the level's view.
  if (levelScreen && levelScreen->camera && camera) camera->apply();
}
