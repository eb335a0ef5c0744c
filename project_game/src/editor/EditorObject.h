#pragma once
// The base of every item of a level document: what a level file holds of an
// item (its properties), its identity inside the level, the two protection
// flags, and the editor's drawing of it (the editor skin standing in for an
// item without a skin, its label, the measuring line and the selection
// circles). The static drawings show links and areas for the subclasses.
//
// The editor behaviour is active only while the game root's current level is
// set and has an editor; during play an item is a plain Renderable that keeps
// its properties.

#include <cstdint>
#include <span>

#include "base/V3.h"
#include "gfx/Renderable.h"

class ClassInfo;
class ContextEditor;
struct Event;
class EditorLevel;
class Skin;
class TargetLink;

class EditorObject : public Renderable {
  QEL_DECLARE_CLASS(EditorObject)

 public:
  // Draws the identity from the editor's counter while the editor is active;
  // otherwise the item keeps -1.
  EditorObject();

  // The game root's current level (the level being edited), or none.
  static EditorLevel* theLevel();
  // The current level's editor screen while the editor is active, else none.
  static ContextEditor* activeEditor();
  static bool isEditorActive() { return activeEditor() != nullptr; }

  // In the editor an item without a skin of its own is drawn with its editor
  // skin and labelled "%s %d" (class name, identity); the selected item gets
  // the measuring line while left Shift is held and the circles of a
  // multiple selection.
  void render() override;
  // In the editor the item is made hit-testable and tested with its editor
  // skin in place where it has no skin of its own.
  bool isMouseInside() override;
  // While the editor is active the item's home list is the level's miscList.
  void netPostReplicate() override;
  // Renderable's, then "editorObjectUID" (shown read-only), "bUndeletable",
  // "bUnduplicatable" and the construct action "construct".
  void addPropertiesTo(PropertyContainer& container) override;

  // A change event (type 9) about the item to itself through its parent,
  // then a linked-object-changed event to every link that points here.
  virtual void notifyParentChanged();
  // Recomputes the transform; subclasses rebuild what they derive from their
  // properties.
  virtual void refresh();
  // The item's events in the editor: link-changed and edited events tell
  // the parent, a changed event refreshes; the focus shows the item in the
  // property panel; drags rotate (R), scale (S) or move the selection chain;
  // a right-button sweep builds the chain; the keys delete, reorder,
  // duplicate, mirror, pick a skin, undo a drag, step the skin, snap to the
  // grid and nudge. What the item does not use goes to its delegate.
  virtual bool handleEvent(const Event& event);
  bool onEvent(const Event& event) override;
  // A copy of the item with its subtree, made through a scratch document
  // packet that grows with the item; links to other objects keep their
  // targets, resources go by name, other references are copied. The copy
  // draws a new identity from the editor; the three phases' times go to the
  // console. The caller owns the copy, which has no parent yet.
  virtual EditorObject* reportTimings();
  // Reorders the item: with a target of the same parent right behind it
  // (failed check without a parent of the target); without one to the end of
  // its parent, or, when it is the last child of the rear parallax, rear or
  // front layer, to the end of the next layer towards the front.
  void moveProxyAfter(EditorObject* target);
  // The mirror image: right before the target; without one to the start of
  // its parent, or from the start of the front parallax, front or rear layer
  // to the start of the next layer towards the back.
  void moveProxyBefore(EditorObject* target);
  virtual void moveBy(float dx, float dy, float dz);
  virtual void setRotation(float x, float y, float z);
  virtual void setScale(float x, float y, float z);
  // None when the item owns its skin; otherwise the address of pSkin, with
  // the skin class written to skinClass, so that a picker can replace it.
  virtual Skin** getEditorSkin(const ClassInfo** skinClass);

  // The construct action of the base: a current level must exist. A peer's
  // call without one is refused (logged, the call dropped).
  void local_construct();
  // Whether the construct action may go on: a current level exists. Without
  // one a peer's call is refused and false returned; the game's own
  // construct without a level is a fault of the program.
  static bool constructsInLevel();

  // An arrow from one point to the other: a line whose colour runs from
  // colourFrom to colourTo (0: colourFrom) and a head of two strokes at the
  // line's midpoint pointing towards the second point.
  static void drawOutline(V3 from, V3 to, UColor colourFrom, UColor colourTo);
  // The skin "editor_circle:0" centred on the point, twice the radius wide.
  static void drawCircleMarker(V3 centre, float radius, UColor colour);
  // The skin "editor_x:0" at the point, unscaled.
  static void drawCrossMarker(V3 position, UColor colour);
  // A skin of that name at the point, unscaled.
  static void drawSymbol(const char16_t* skinName, V3 position, UColor colour);
  // A strip of 32 vertices whose colour runs channel by channel from
  // colourFrom to colourTo.
  static void drawGradientLine(V3 from, V3 to, UColor colourFrom, UColor colourTo);

  // A point of the item's level document (the level it is in, else the
  // current game controller's) in the play field's coordinates, z kept; the
  // point as it is without a level.
  V3 toPlayCoordinates(V3 p) const;

  // The skin drawn in the editor for an item without a skin of its own.
  Skin* editorSkin = nullptr;
  // The level list the item belongs in; set by netPostReplicate.
  QelBase* homeList = nullptr;
  // The editor's multiple selection: the focused item heads a chain.
  EditorObject* nextSelected = nullptr;
  bool bUndeletable = false;
  bool bUnduplicatable = false;
  int32_t editorObjectUID = -1;

 protected:
  // The skin of that name as a required resource (fatal when the resource
  // manager lacks it); none while no engine names resources at all (an item
  // made outside any engine).
  static Skin* findEditorSkin(const char16_t* name);
  // An event of that type about the item to itself, through its parent's
  // filter, its own handler and its parent's after-hook.
  void sendEditEvent(int32_t type);
  // The key (DirectInput code) went down this frame with exactly those
  // modifiers held (QelInput's modifier bits).
  static bool keyPressedWith(int code, int modifiers);
  // The key is this frame's typed key (pressed now, or repeating while it is
  // held) with exactly those modifiers held.
  static bool keyTypedWith(int code, int modifiers);
  // The event dispatcher's hovered object unless that is the item itself;
  // otherwise the topmost object under the mouse in the item's screen other
  // than the item, or none.
  QelBase* objectUnderMouse();
  // The link edit of the editor's Ctrl+L over a row of slots: an object in a
  // slot leaves it and the later slots move up (the last empties); another
  // goes into the first empty slot, or replaces the last one's when all are
  // taken.
  static void toggleInSlots(std::span<TargetLink> slots, QelBase* object);
  // The editor's Ctrl+L over a hovered bezier path (or a class derived from
  // it): the link takes that path and the item a change event; true then.
  bool linkPathUnderMouse(const Event& event, TargetLink& link);
  // The same Ctrl+L over a hovered object of the class (or a class derived
  // from it).
  bool linkUnderMouse(const Event& event, TargetLink& link, const ClassInfo* required);

 private:
  // The measuring line to the mouse and the selection circles.
  void renderSelection();
  // The drag's rotation, scaling or move of this frame.
  void dragBy(ContextEditor* editor);
  // The right-button sweep over a hovered item; the answer of the event.
  bool sweepOver(const Event& event);
  // The key table; the answer of the event.
  bool handleKey(const Event& event, ContextEditor* editor);
  // Ctrl+V: copies of the item and of its chain, the first focused.
  void duplicateSelection();
  // A copy put right behind the source in its parent and offset; none when
  // the copy could not be made.
  static EditorObject* copyBehind(EditorObject* source);
  // The skin's number stepped by delta when the resource manager knows the
  // new name.
  void stepSkin(int32_t delta);
  // Whether the item is in the chain that this item heads (itself excluded).
  bool chainHolds(const EditorObject* item) const;

  // Set while the item tells its parent and links of a change: items that
  // link each other round a loop tell each one once.
  bool bNotifying = false;
};
