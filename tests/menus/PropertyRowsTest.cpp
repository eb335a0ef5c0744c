// The rows of the level editor's property panel as the designer uses them:
// groups that fold, nesting widths, a number edited in its field, an
// enumeration list, bit-flag items, a read-only toggle, and the Ctrl keys
// that place an item of the class list, run a level's call without sending
// anything in a LAN game, open the picture board and grab what is under the
// mouse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/ContextEditor.h"
#include "editor/EditorCollisionCircle.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMarkerOverlay.h"
#include "editor/EditorObject.h"
#include "editor/GUIValueItem.h"
#include "editor/PropertyEditorBitflag.h"
#include "editor/PropertyEditorClass.h"
#include "editor/PropertyEditorEnum.h"
#include "editor/PropertyEditorGroup.h"
#include "editor/PropertyEditorPointer.h"
#include "editor/PropertyEditorRPC.h"
#include "editor/PropertyEditorSubObject.h"
#include "editor/PropertyEditorText.h"
#include "editor/TextBox.h"
#include "gfx/Skin.h"
#include "input/EventDispatcher.h"
#include "menus/MenuFixture.h"
#include "session/SessionServer.h"
#include "object/Event.h"
#include "object/PropertyBitflag.h"
#include "object/PropertyBool.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUString.h"
#include "plat/KeyCodes.h"
#include "session/ContextNetManager.h"
#include "session/MyGlobal.h"

namespace PropertyRowsTest {

using menutest::MenuFixture;

// Builds the editor's property panel over a small level with one sample item, then clicks, types
// and presses keys through the event dispatcher and checks both the rows and the item. The
// properties hold the addresses of the item's own members, so an edit made in a row is read back
// straight from the item. A test first fills the panel, then looks up rows by property name and
// acts on them. The input helpers prepare the key arrays, the modifier state and the typed
// character before they send an event. Counters in the item and the level show whether an edit was
// announced or a call was run.
const char16_t* const kThreeBits[] = {u"left", u"right", u"up", nullptr};
const char16_t* const kNoNames[] = {nullptr};

// An item with one property of each kind the tests edit; it counts the
// refreshes that the editor's changed answers cause.
class SampleItem : public EditorObject {
 public:
  void refresh() override { ++refreshes; }
  void addPropertiesTo(PropertyContainer& c) override {
    EditorObject::addPropertiesTo(c);
    PropertyContainer* trio = c.add(new PropertyContainer(u"trio", 0));
    // The loop variable is a reference so that &v is the address of the array element; with a copy
    // the property would point at a dead local. All three share the name "member", so a search by
    // name finds only the first.
    for (int32_t& v : trioValues) trio->add(new PropertyInt(u"member", 0, &v));
    c.add(new PropertyInt(u"belowTrio", 0, &belowTrio));
    PropertyContainer* a = c.add(new PropertyContainer(u"outer", 0));
    PropertyContainer* b = a->add(new PropertyContainer(u"inner", 0));
    b->add(new PropertyInt(u"deepest", 0, &deepest));
    c.add(new PropertyFloat(u"speed", 0, &speed));
    c.add(new PropertyUString(u"label", 0, &label));
    // No name table is given, so the three values are listed as the numbers 0 to 2.
    c.add(new PropertyEnum(u"mode", 0, &mode, 3, nullptr));
    c.add(new PropertyBitflag(u"sides", 0, &sides, kThreeBits));
    // The property gets the vector's buffer, so wideNames must not grow once this has run; the
    // constructor has filled it by then.
    c.add(new PropertyBitflag(u"wide", 0, &wide, wideNames.data()));
    c.add(new PropertyBool(u"locked", PROPERTY_READONLY, &locked));
    c.add(new PropertyInt(u"frozen", PROPERTY_READONLY, &frozen));
    // Bound to the same field as the "mode" row, but read-only, so the two rows differ only in
    // whether they may be edited.
    c.add(new PropertyEnum(u"fixedMode", PROPERTY_READONLY, &mode, 3, nullptr));
    c.add(new PropertyPointer(u"buddy", 0, &buddy));
    c.add(new PropertySubObject(u"part", 0, &part));
  }
  SampleItem() {
    // 33 names are one more than an int32_t has bits, which lets a test see where the list is cut
    // off.
    for (int i = 0; i < 33; ++i) wideNameTexts.push_back(u"bit" + fromUtf8(std::to_string(i)));
    // Pointers are taken in a second loop, after the texts are complete. Growing wideNameTexts can
    // move its strings, and a c_str() taken earlier could then dangle.
    for (const UString& s : wideNameTexts) wideNames.push_back(s.c_str());
    // The null entry ends the list, as it does in kThreeBits.
    wideNames.push_back(nullptr);
  }
  int refreshes = 0;
  int32_t trioValues[3] = {1, 2, 3};
  // sides starts as 1, so only "left" is set, and frozen starts as 7 so that an edit to 3 would
  // show.
  int32_t belowTrio = 0, deepest = 0, mode = 0, sides = 1, wide = 0, frozen = 7;
  float speed = 1.0f;
  UString label = u"named";
  bool locked = false;
  EditorObject* buddy = nullptr;
  // Held by value, so it lives and dies with the item and must never be deleted on its own.
  QelBase part;
  std::vector<UString> wideNameTexts;
  std::vector<const char16_t*> wideNames;
};

// A level that counts the runs of its starting-scene call.
class CountingLevel : public EditorLevel {
 public:
  void local_createDefaultObjects() override { ++defaultSceneCalls; }
  int defaultSceneCalls = 0;
};

class PropertyRowsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    level = new CountingLevel();
    editor = new ContextEditor();
    // The editor goes under the level, and the item below goes into one of its lists. TearDown()
    // deletes only the level.
    level->addChild(editor);
    level->editor = editor;
    level->setCamera(0.0f, 0.0f, -400.0f);
    root->currentLevel = level;
    item = new SampleItem();
    level->miscList->addChild(item);
  }
  void TearDown() override {
    // The focus can rest on a row, an edit field or the item's part, and currentLevel points at
    // the level. Both are cleared before the delete so that neither is left pointing at freed
    // objects.
    dispatcher().setFocus(nullptr);
    root->currentLevel = nullptr;
    delete level;
    MenuFixture::TearDown();
  }
  EventDispatcher& dispatcher() const { return *qel->pEventDispatcher; }

  // The first row of the panel (depth first) whose property has the name.
  PropertyEditorItem* row(const UString& name, QelBase* from = nullptr) const {
    // Without a start the search begins at the panel's root. A row is compared before its children
    // are searched, so a group wins over a member of the same name.
    QelBase* start = from ? from : editor->panelRoot();
    for (BasicLink* p = start->pFirstChild; p; p = p->pNext) {
      auto* r = dynamic_cast<PropertyEditorItem*>(static_cast<QelBase*>(p));
      // A child that is not a row is passed over together with everything below it.
      if (!r) continue;
      if (r->pProperty && r->pProperty->name == name) return r;
      if (PropertyEditorItem* inner = row(name, r)) return inner;
    }
    return nullptr;
  }
  template <class Row>
  Row* rowOf(const UString& name) const {
    // A missing row is reported with EXPECT, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. The result can therefore be null, and callers must check it
    // before use.
    auto* r = dynamic_cast<Row*>(row(name));
    EXPECT_NE(r, nullptr) << toUtf8(name);
    return r;
  }
  // The transform holds the row's centre, so the top is half the height above it. A row 10 high
  // with its centre at -5 has its top at 0.
  static float topOf(const PropertyEditorItem* r) { return r->xform.m[3][1] + float(r->rowHeight / 2); }
  static float leftOf(const PropertyEditorItem* r) { return r->xform.m[3][0] - float(r->width) / 2.0f; }
  static float rightOf(const PropertyEditorItem* r) { return r->xform.m[3][0] + float(r->width) / 2.0f; }

  // The focus moves before the click is sent, so the target handles the click as the focused
  // object. Whatever had the focus loses it first.
  void click(QelBase* target) {
    dispatcher().setFocus(target);
    dispatcher().sendEvent(EVENT_CLICK, &dispatcher(), target);
  }
  // A character typed into the focus, as the frame's key event brings it.
  void type(const UString& text) {
    // With no key down in either array and no modifier, the typed character is the only input that
    // the event carries.
    std::fill(std::begin(input().keyState), std::end(input().keyState), uint8_t(0));
    std::fill(std::begin(input().prevKeyState), std::end(input().prevKeyState), uint8_t(0));
    input().modifierState = QelInput::MODIFIERS_NONE;
    for (char16_t c : text) {
      input().typedChar = c;
      // The focus is asked for again for each character, since handling one may move it. Events go
      // straight to the dispatcher, so no frame runs in between.
      dispatcher().sendEvent(EVENT_KEY, &dispatcher(), dispatcher().getFocus());
    }
    input().typedChar = 0;
  }
  // The key goes down this frame, with Ctrl (or no modifier), to the target.
  void key(int code, QelBase* target, bool bCtrl = true) {
    std::fill(std::begin(input().keyState), std::end(input().keyState), uint8_t(0));
    std::fill(std::begin(input().prevKeyState), std::end(input().prevKeyState), uint8_t(0));
    input().keyState[code] = 0x80;
    // Ctrl is set in both arrays, so it reads as held since the frame before, while the key itself
    // is down only in the current one and reads as just pressed.
    if (bCtrl) input().keyState[plat::KEY_LCONTROL] = input().prevKeyState[plat::KEY_LCONTROL] = 0x80;
    input().modifierState = bCtrl ? QelInput::MODIFIERS_CTRL : QelInput::MODIFIERS_NONE;
    input().typedChar = 0;
    dispatcher().sendEvent(EVENT_KEY, &dispatcher(), target);
    // Releases the key, so that a frame() run by the test afterwards does not find it still down.
    std::fill(std::begin(input().keyState), std::end(input().keyState), uint8_t(0));
    input().modifierState = QelInput::MODIFIERS_NONE;
  }

  CountingLevel* level = nullptr;
  ContextEditor* editor = nullptr;
  SampleItem* item = nullptr;
};

TEST_F(PropertyRowsTest, RowsHaveTheirKindsPrefixColourAndHeight) {
  editor->refreshPropertyPanel(item);
  const struct {
    const char16_t* name;
    char16_t prefix;
    UColor colour;
  } rows[] = {
      {u"trio", 0x80, 0xFFC0FFFF}, {u"speed", 0, 0xFFFFFFFF}, {u"sides", 0x83, 0xFFFFFFFF}, {u"mode", 0, 0xFFFFFFFF}};
  for (const auto& r : rows) {
    PropertyEditorItem* found = row(r.name);
    ASSERT_NE(found, nullptr) << toUtf8(r.name);
    // A prefix of 0 means none. It needs its own case, because a string built from it would hold
    // one null character and not be empty.
    EXPECT_EQ(found->labelText(), (r.prefix ? UString(1, r.prefix) : UString()) + r.name);
    EXPECT_EQ(found->color, r.colour) << toUtf8(r.name);
    EXPECT_EQ(found->rowHeight, 10);
    EXPECT_TRUE(found->caption.empty()) << "label and value are drawn on the row's line";
  }
}

TEST_F(PropertyRowsTest, AGroupOfThreeShowsFourRowsAndFoldsUpByThirty) {
  editor->refreshPropertyPanel(item);
  auto* trio = rowOf<PropertyEditorGroup>(u"trio");
  PropertyEditorItem* below = row(u"belowTrio");
  ASSERT_TRUE(trio && below);
  std::vector<PropertyEditorItem*> members;
  for (BasicLink* p = trio->pFirstChild; p; p = p->pNext)
    members.push_back(dynamic_cast<PropertyEditorItem*>(static_cast<QelBase*>(p)));
  ASSERT_EQ(members.size(), 3u);
  // Four rows one line apart, the next one below them.
  float y = topOf(trio);
  for (PropertyEditorItem* m : members) {
    EXPECT_FALSE(m->bHidden);
    EXPECT_FLOAT_EQ(topOf(m), y - 10.0f);
    y = topOf(m);
  }
  // The group's own line and three members make four lines of 10.
  EXPECT_FLOAT_EQ(topOf(below), topOf(trio) - 40.0f);
  const float before = topOf(below);
  // Read after the panel is built, so that only refreshes caused by the click are counted.
  const int refreshes = item->refreshes;
  click(trio);
  EXPECT_FALSE(trio->bExpanded);
  for (PropertyEditorItem* m : members) EXPECT_TRUE(m->bHidden);
  EXPECT_FLOAT_EQ(topOf(below), before + 30.0f);
  EXPECT_EQ(item->refreshes, refreshes + 1) << "the editor tells the item and lays the panel out";
  click(trio);
  EXPECT_FLOAT_EQ(topOf(below), before);
}

TEST_F(PropertyRowsTest, EachNestingLevelIndentsTheLeftEdgeByTenAndKeepsTheRight) {
  editor->refreshPropertyPanel(item);
  PropertyEditorItem* panel = editor->panelRoot();
  PropertyEditorItem* levels[] = {panel, row(u"outer"), row(u"inner"), row(u"deepest")};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(levels[i], nullptr);
    // The widths run 200, 190, 180, 170. As the right edge stays put and the left moves by 10,
    // each centre lies 5 further right than its parent's.
    EXPECT_EQ(levels[i]->width, 200 - 10 * i);
    EXPECT_FLOAT_EQ(leftOf(levels[i]), leftOf(panel) + 10.0f * float(i));
    EXPECT_FLOAT_EQ(rightOf(levels[i]), rightOf(panel));
  }
  EXPECT_EQ(levels[3]->width, 170) << "the third nesting level";
}

TEST_F(PropertyRowsTest, AFloatRowEditsInItsFieldAndShrinksBack) {
  editor->refreshPropertyPanel(item);
  auto* speed = rowOf<PropertyEditorText>(u"speed");
  PropertyEditorItem* next = row(u"label");
  ASSERT_TRUE(speed && next);
  // Taken while the row is closed. Opening the field makes it grow from 10 to 20, which pushes the
  // next row down by 10.
  const float nextTop = topOf(next);
  click(speed);
  EXPECT_TRUE(speed->bEditing);
  EXPECT_EQ(speed->rowHeight, 20);
  EXPECT_FALSE(speed->editField->bHidden);
  EXPECT_TRUE(speed->editField->text.empty()) << "the field does not start with the old value";
  EXPECT_EQ(dispatcher().getFocus(), speed->editField);
  EXPECT_FLOAT_EQ(topOf(next), nextTop - 10.0f);
  // The field on the row's second line, right-aligned.
  EXPECT_FLOAT_EQ(speed->editField->xform.m[3][1], speed->xform.m[3][1] - 5.0f);
  // 50 is half the field's width, so the sum is its right edge.
  EXPECT_FLOAT_EQ(speed->editField->xform.m[3][0] + 50.0f, rightOf(speed));
  // The carriage return stands for Enter: it stores the number, hides the field and gives the row
  // its old height back.
  type(u"2.5\r");
  EXPECT_FLOAT_EQ(item->speed, 2.5f);
  EXPECT_FALSE(speed->bEditing);
  EXPECT_TRUE(speed->editField->bHidden);
  EXPECT_EQ(speed->rowHeight, 10);
  EXPECT_FLOAT_EQ(topOf(next), nextTop);

  // Enter on the empty field leaves the value; text that does not parse too.
  dispatcher().setFocus(nullptr);
  click(speed);
  type(u"\r");
  EXPECT_FLOAT_EQ(item->speed, 2.5f);
  dispatcher().setFocus(nullptr);
  click(speed);
  type(u"fast\r");
  EXPECT_FLOAT_EQ(item->speed, 2.5f);
  EXPECT_EQ(speed->rowHeight, 10);

  // Delete clears a text.
  auto* label = rowOf<PropertyEditorText>(u"label");
  click(label);
  // The key goes to the edit field, not to the row, and without Ctrl.
  key(plat::KEY_DELETE, label->editField, false);
  EXPECT_EQ(item->label, u"");
  EXPECT_EQ(label->rowHeight, 10);
}

TEST_F(PropertyRowsTest, AnEnumerationOpensToItsValuesAndClosesOnAChoice) {
  editor->refreshPropertyPanel(item);
  auto* mode = rowOf<PropertyEditorEnum>(u"mode");
  ASSERT_NE(mode, nullptr);
  std::vector<GUIValueItem*> items;
  for (BasicLink* p = mode->pFirstChild; p; p = p->pNext)
    items.push_back(dynamic_cast<GUIValueItem*>(static_cast<QelBase*>(p)));
  ASSERT_EQ(items.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i]->caption, fromUtf8(std::to_string(i))) << "numbers without a name table";
    EXPECT_TRUE(items[i]->bHidden);
  }
  // Gaining the focus is enough to open the list; no click is sent.
  dispatcher().setFocus(mode);
  EXPECT_TRUE(mode->bOpen);
  EXPECT_EQ(mode->rowHeight, 40);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(items[i]->bHidden);
    // The row's own line takes the first 10 units. Item 0 is therefore centred 15 below the top,
    // item 1 at 25 and item 2 at 35.
    EXPECT_FLOAT_EQ(items[i]->xform.m[3][1], topOf(mode) - 10.0f * float(i + 1) - 5.0f) << "line " << i + 2;
    EXPECT_EQ(items[i]->width, 100);
  }
  // click() takes the focus away from the open row before the item gets its click, so the choice
  // must still count after that loss.
  click(items[2]);
  EXPECT_EQ(item->mode, 2);
  EXPECT_FALSE(mode->bOpen);
  EXPECT_EQ(mode->rowHeight, 10);
  EXPECT_TRUE(items[0]->bHidden);
}

TEST_F(PropertyRowsTest, ABitFlagItemTogglesItsBitAndTheListStaysOpen) {
  editor->refreshPropertyPanel(item);
  auto* sides = rowOf<PropertyEditorBitflag>(u"sides");
  ASSERT_NE(sides, nullptr);
  std::vector<GUIValueItem*> items;
  for (BasicLink* p = sides->pFirstChild; p; p = p->pNext)
    items.push_back(dynamic_cast<GUIValueItem*>(static_cast<QelBase*>(p)));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->caption, u"\u000Eleft");
  EXPECT_EQ(items[2]->caption, u"\u000Dup");
  dispatcher().setFocus(sides);
  EXPECT_EQ(sides->rowHeight, 40);
  click(items[2]);
  // The third name stands for bit 2: 1 with 4 switched on is 5. Clicking "left" then takes bit 0
  // away and leaves 4.
  EXPECT_EQ(item->sides, 5);
  EXPECT_EQ(items[2]->caption[0], u'\u000E');
  EXPECT_TRUE(sides->bOpen);
  EXPECT_EQ(sides->rowHeight, 40);
  click(items[0]);
  EXPECT_EQ(item->sides, 4);
  EXPECT_EQ(items[0]->caption[0], u'\u000D');

  // A list of 33 names offers 32 bits; the last toggles the sign bit.
  auto* wide = rowOf<PropertyEditorBitflag>(u"wide");
  ASSERT_NE(wide, nullptr);
  std::vector<GUIValueItem*> bits;
  for (BasicLink* p = wide->pFirstChild; p; p = p->pNext)
    bits.push_back(dynamic_cast<GUIValueItem*>(static_cast<QelBase*>(p)));
  ASSERT_EQ(bits.size(), 32u);
  dispatcher().setFocus(wide);
  click(bits[31]);
  // The field is signed, so it is cast before the comparison; bit 31 alone would read as a
  // negative number.
  EXPECT_EQ(uint32_t(item->wide), 0x80000000u);
  EXPECT_EQ(bits[31]->caption, u"\u000Ebit31");
}

TEST_F(PropertyRowsTest, ReadOnlyRowsIgnoreClicksFocusAndEditsAndNothingIsLaidOut) {
  editor->refreshPropertyPanel(item);
  PropertyEditorItem* locked = row(u"locked");
  ASSERT_NE(locked, nullptr);
  const int refreshes = item->refreshes;
  click(locked);
  EXPECT_FALSE(item->locked);
  EXPECT_EQ(item->refreshes, refreshes);
  // A read-only number opens no field, a read-only list does not open.
  auto* frozen = rowOf<PropertyEditorText>(u"frozen");
  auto* fixedMode = rowOf<PropertyEditorEnum>(u"fixedMode");
  ASSERT_TRUE(frozen && fixedMode);
  click(frozen);
  EXPECT_FALSE(frozen->bEditing);
  EXPECT_TRUE(frozen->editField->bHidden);
  EXPECT_EQ(frozen->rowHeight, 10);
  // The text goes to whatever has the focus after the click, and must not reach the number from
  // there.
  type(u"3\r");
  EXPECT_EQ(item->frozen, 7);
  click(fixedMode);
  EXPECT_FALSE(fixedMode->bOpen);
  EXPECT_EQ(fixedMode->rowHeight, 10);
  EXPECT_EQ(item->refreshes, refreshes);
  // The bool row, writable, toggles and is laid out.
  locked->pProperty->flags &= ~PROPERTY_READONLY;
  // The flag was cleared on the property while the row stayed the same, so the row has to read it
  // at the time of the click and not keep a copy from when it was built.
  click(locked);
  EXPECT_TRUE(item->locked);
  EXPECT_EQ(item->refreshes, refreshes + 1);
}

TEST_F(PropertyRowsTest, CtrlXOnTheCollisionCircleClassPlacesOneAtTheTruncatedMousePoint) {
  editor->local_showClassConstructors();
  PropertyEditorClass* circleRow = nullptr;
  for (BasicLink* p = editor->panelRoot()->pFirstChild; p; p = p->pNext) {
    auto* r = dynamic_cast<PropertyEditorClass*>(static_cast<QelBase*>(p));
    // The cast to PropertyClass relies on rows of this kind holding no other kind of property.
    if (r && static_cast<PropertyClass*>(r->pProperty)->pClass == EditorCollisionCircle::staticClass()) circleRow = r;
  }
  ASSERT_NE(circleRow, nullptr);
  EXPECT_FALSE(circleRow->bExpanded) << "class rows start folded";
  auto* entry = static_cast<PropertyClass*>(circleRow->pProperty);
  // Remembered before the key press, because the entry gives up this very object and does not
  // build another one for the level.
  QelBase* circle = entry->pObject;
  auto* construct = dynamic_cast<PropertyEditorRPC*>(static_cast<QelBase*>(circleRow->pFirstChild));
  ASSERT_NE(construct, nullptr);
  const int circlesBefore = level->collisionList->getChildCount();
  // The fractions are cut towards zero: 12.75 becomes 12, and -30.5 becomes -30, where rounding
  // down would give -31. The z of 4 is replaced by 0.
  level->setMousePosition(V3(12.75f, -30.5f, 4.0f));
  key(plat::KEY_X, construct);
  ASSERT_EQ(level->collisionList->getChildCount(), circlesBefore + 1);
  EXPECT_EQ(static_cast<QelBase*>(level->collisionList->pLastChild), circle);
  EXPECT_EQ(static_cast<EditorCollisionCircle*>(circle)->position, V3(12.0f, -30.0f, 0.0f));
  EXPECT_EQ(entry->pObject, nullptr) << "the class entry holds nothing after";
  // The entry is empty by now, so a second press has nothing to place and the count stays.
  key(plat::KEY_X, construct);
  EXPECT_EQ(level->collisionList->getChildCount(), circlesBefore + 1);
}

TEST_F(PropertyRowsTest, CtrlXOnTheLevelsStartingSceneRunsItLocallyAndSendsNothingInALanGame) {
  SessionServer role(ContextNetManager::GAME_LAN, 2, nullptr, u"zk5", 1.0, u"host");
  editor->refreshPropertyPanel(level);
  auto* call = rowOf<PropertyEditorRPC>(u"createDefaultObjects");
  ASSERT_NE(call, nullptr);
  // Whatever the session has already written is part of this length, so only an increase caused by
  // the key press would show.
  const int32_t outgoing = role.outPacket.getLength();
  key(plat::KEY_X, call);
  EXPECT_EQ(level->defaultSceneCalls, 1);
  EXPECT_EQ(role.outPacket.getLength(), outgoing) << "nothing for the peers";
  key(plat::KEY_C, call);
  EXPECT_EQ(level->defaultSceneCalls, 1) << "only Ctrl+X runs it";
}

TEST_F(PropertyRowsTest, PointerRowsOpenTheBoardGrabTheHoveredObjectAndShowThePickColour) {
  editor->refreshPropertyPanel(item);
  auto* skinRow = rowOf<PropertyEditorPointer>(u"pSkin");
  auto* buddyRow = rowOf<PropertyEditorPointer>(u"buddy");
  ASSERT_TRUE(skinRow && buddyRow);

  // Ctrl+G on the field: an object of the class is stored, another is not.
  auto* other = new SampleItem();
  level->miscList->addChild(other);
  QelBase stranger;
  click(buddyRow);
  // The hovered object is set by hand in place of a mouse move, and tick() then picks the colour.
  // A plain QelBase is not an EditorObject, so it does not fit the field.
  dispatcher().hovered.set(&stranger);
  buddyRow->tick(0.0, 0.0);
  EXPECT_EQ(buddyRow->color, PropertyEditorPointer::NO_GRAB_COLOUR);
  key(plat::KEY_G, buddyRow->editField);
  EXPECT_EQ(item->buddy, nullptr);
  dispatcher().hovered.set(other);
  buddyRow->tick(0.0, 0.0);
  EXPECT_EQ(buddyRow->color, PropertyEditorPointer::GRAB_COLOUR);
  key(plat::KEY_G, buddyRow->editField);
  EXPECT_EQ(item->buddy, other);
  dispatcher().hovered.set(nullptr);
  dispatcher().setFocus(nullptr);
  buddyRow->tick(0.0, 0.0);
  EXPECT_EQ(buddyRow->color, PropertyEditorPointer::ROW_WHITE) << "white without the focus";

  // A typed serial number names a live object; an unknown one sets nothing.
  click(buddyRow);
  // 0 empties the field, which held the other item until now. That differs from an unknown number,
  // which leaves the old pointer alone.
  type(fromUtf8(std::to_string(0)) + u"\r");
  EXPECT_EQ(item->buddy, nullptr);
  char serial[16];
  // The serial number is typed in hexadecimal without a prefix, so 26 would be entered as "1a".
  std::snprintf(serial, sizeof serial, "%x", unsigned(other->objectSerial));
  click(buddyRow);
  type(fromUtf8(serial) + u"\r");
  EXPECT_EQ(item->buddy, other);
  click(buddyRow);
  type(u"7fffffff\r");
  EXPECT_EQ(item->buddy, other);

  // Ctrl+B on the resource row opens the board for the item's skin field.
  click(skinRow);
  key(plat::KEY_B, skinRow->editField);
  frame();
  EXPECT_EQ(manager().getTop(), editor->markerOverlay);
  EXPECT_EQ(editor->markerOverlay->target.get(), item);
  // The board is given the address of the item's own field, not a copy of its value.
  EXPECT_EQ(editor->markerOverlay->value.address, static_cast<void*>(&item->pSkin));
  EXPECT_EQ(editor->markerOverlay->resourceClass, Skin::staticClass());
  // The qualified name runs the list's own removeChild(), whatever the manager may override. The
  // two context pointers are then cleared by hand, so that they do not keep naming an overlay that
  // has left the list.
  manager().BasicLink::removeChild(editor->markerOverlay);
  manager().activeContext = manager().topContext = nullptr;
}

TEST_F(PropertyRowsTest, CtrlFInspectsTheSubObjectOrTheObjectPointedAt) {
  editor->refreshPropertyPanel(item);
  auto* part = rowOf<PropertyEditorSubObject>(u"part");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->labelText(), u"\u0081part");
  dispatcher().setFocus(part);
  key(plat::KEY_F, part);
  // The selection is the member inside the item, not a copy, and the focus follows it there.
  EXPECT_EQ(editor->selection.get(), &item->part);
  EXPECT_EQ(dispatcher().getFocus(), &item->part);

  auto* other = new SampleItem();
  level->miscList->addChild(other);
  item->buddy = other;
  dispatcher().setFocus(nullptr);
  // The panel is filled again for the item, so the row is looked up anew below and the pointer to
  // the old "part" row is not used again.
  editor->refreshPropertyPanel(item);
  auto* buddy = rowOf<PropertyEditorPointer>(u"buddy");
  ASSERT_NE(buddy, nullptr);
  click(buddy);
  key(plat::KEY_F, buddy->editField);
  EXPECT_EQ(editor->selection.get(), other);
  EXPECT_EQ(dispatcher().getFocus(), other);
}

}  // namespace PropertyRowsTest
