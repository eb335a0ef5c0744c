#pragma once
// The base of every menu screen: the layout values that screens place their
// rows and corner buttons with, the process-wide reading-order table that
// mirrors layouts for right-to-left languages, the list of navigable widgets,
// keyboard and gamepad navigation of the input service's virtual cursor, the
// process-wide navigation mode (1 pointer, 2 keys) and the cursor kept per
// screen while it is not on top.
//
// A menu has no focused item of its own: the focus is wherever the cursor is,
// and the widget under it highlights itself as it does under the mouse. The
// arrows (or the first joystick's directions) move the cursor onto the best
// focus point in that direction; Return (or the first joystick's button 0),
// released after it went down on this screen, taps at the cursor.

#include <cstdint>

#include "base/V3.h"
#include "engine/Context.h"
#include "object/QelBase.h"

class QelObjectRef;
class Renderable;

// Offsets and text flags that follow the reading order: the left-to-right
// column by default, the right-to-left one after a screen was constructed in
// a language that reads from right to left.
struct ReadingOrderLayout {
  int32_t readingSign = 1;
  float readingSignF = 1.0f;
  int32_t textAlignStart = 2;
  int32_t textAlignEnd = 8;
  int32_t textAlignStart1 = 3;
  int32_t textAlignEnd1 = 9;
  int32_t textAlignStart16 = 18;
  int32_t textAlignEnd16 = 24;
  int32_t textAlignStart32 = 34;
  int32_t textAlignEnd32 = 40;
  int32_t skinAlignStart = 4;
  int32_t skinAlignEnd = 6;
};

class ContextMenu : public Context {
  QEL_DECLARE_CLASS(ContextMenu)

 public:
  // Directions of moveFocus.
  static constexpr int FOCUS_UP = 0;
  static constexpr int FOCUS_DOWN = 1;
  static constexpr int FOCUS_LEFT = 2;
  static constexpr int FOCUS_RIGHT = 3;
  static constexpr int FOCUS_NEAREST = 4;
  // Values of MenuNavigationMode.
  static constexpr int NAVIGATION_POINTER = 1;
  static constexpr int NAVIGATION_KEYS = 2;

  // The layout from the game resolution, the saved cursor at the middle of the
  // top edge, and the reading-order table from the current language.
  ContextMenu();
  // Releases the item entries; the Context part then deletes the widgets.
  ~ContextMenu() override;
  static ContextMenu* create();

  // Appends the widget as a child and lists it as navigable (in the owner's
  // list when pNavigationOwner is set). The widget must not be null.
  QelObjectRef* addItem(Renderable* widget);
  // Lists a widget owned elsewhere as navigable.
  QelObjectRef* addItemEntry(Renderable* widget);

  void tickContents(double time, double delta) override;
  // The children; with the debug lock open also an outline at every focus point.
  void renderContents() override;
  void onActivate(bool bFirstActivation) override;
  void onDeactivate(bool bClosing) override;
  // Touch input switches navigation to the pointer.
  void onInputModeChange() override;

  // Logs and stores a new mode with the frame of the change; the same mode does nothing.
  static void setMenuNavigationMode(int mode);
  // The best focus point from that cursor point in the direction, or from itself.
  V3 moveFocus(const V3& from, int direction);
  // How good the candidate is from that point in the direction; only > 0 qualifies.
  static float scoreFocusCandidate(const V3& from, const V3& candidate, int direction);

  int32_t itemSpacing = 50;
  int32_t marginY = 40;
  int32_t marginX = 40;
  int32_t layoutHalfWidth = 0;
  int32_t layoutHalfHeight = 0;
  bool bNavigationEnabled = true;
  ContextMenu* pNavigationOwner = nullptr;
  // Its children are the item entries, in the order they were added.
  QelBase itemList;
  V3 savedCursor;
  bool bActivatePressed = false;

  static int32_t MenuNavigationMode;
  static int32_t menuNavigationModeFrame;
  static ReadingOrderLayout readingOrder;

 private:
  // Calls visit(point) for every focus point of every listed widget that is
  // still alive and not hidden, in list order; entries of dead widgets are
  // marked dead and released by the walk.
  template <class Visit>
  void forEachFocusPoint(Visit visit);
  // A cursor point of this screen back in its world at depth 0.
  V3 cursorToWorld(const V3& cursorPoint) const;
};
