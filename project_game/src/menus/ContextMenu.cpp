/*
 * Moves the menu focus by keyboard or joystick by placing the mouse cursor on the widgets' focus
 * points, so that keys and pointer share one cursor. Widgets enter itemList through addItem or
 * addItemEntry; each tick turns direction keys into a search over their points and a release of
 * the activation key into a touch at the cursor. The navigation mode is static and so shared by
 * all menus, while the cursor position is saved per menu when it is deactivated and restored on
 * activation in key mode.
 */
#include "menus/ContextMenu.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "world/QelObjectRef.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "gfx/Renderable.h"
#include "gfx/VertexBuffer.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "menus/FocusPointSource.h"
#include "object/ChildIterator.h"
#include "plat/KeyCodes.h"

QEL_REGISTER_CLASS(ContextMenu, Context, QEL_FACTORY(ContextMenu));

int32_t ContextMenu::MenuNavigationMode = ContextMenu::NAVIGATION_POINTER;
int32_t ContextMenu::menuNavigationModeFrame = -1;
ReadingOrderLayout ContextMenu::readingOrder;

namespace {

// The first joystick's block of key codes.
constexpr int kJoyUp = QelInput::JOYSTICK_FIRST_CODE + 0;
constexpr int kJoyDown = QelInput::JOYSTICK_FIRST_CODE + 1;
constexpr int kJoyLeft = QelInput::JOYSTICK_FIRST_CODE + 2;
constexpr int kJoyRight = QelInput::JOYSTICK_FIRST_CODE + 3;
constexpr int kJoyButton0 = QelInput::JOYSTICK_FIRST_CODE + QelInput::JOYSTICK_FIRST_BUTTON;

const V3 kNoPoint(-1.0f, -1.0f, -1.0f);

bool isNoPoint(const V3& p) { return p.x == -1.0f && p.y == -1.0f && p.z == -1.0f; }

const ReadingOrderLayout kRightToLeft{-1, -1.0f, 8, 2, 9, 3, 24, 18, 40, 34, 6, 4};

} // namespace

ContextMenu::ContextMenu() {
  const QelGraphics& g = *qel->pQelGraphics;
  layoutHalfWidth = g.screenWidth / 2 + itemSpacing / 2 - marginX;
  layoutHalfHeight = g.screenHeight / 2 - marginY;
  // The middle of the screen's top edge: the first activation in key mode looks for the focus
  // point nearest to it.
  savedCursor = worldToCursor(V3(0.0f, float(g.screenHeight / 2), 0.0f));
  // Any other value leaves the shared reading order as the previous menu set it.
  const int32_t order = qel->pLanguage->bRightToLeft;
  if (order == 0) readingOrder = ReadingOrderLayout();
  else if (order == 1) readingOrder = kRightToLeft;
}

ContextMenu::~ContextMenu() { itemList.releaseChildren(); }

ContextMenu* ContextMenu::create() { return new ContextMenu(); }

// The widget becomes a child of this menu, but its entry goes to the navigation owner's list if
// there is one, so that the owner's key navigation reaches it.
QelObjectRef* ContextMenu::addItem(Renderable* widget) {
  QEL_ASSERT(widget);
  addChild(widget);
  return (pNavigationOwner ? pNavigationOwner : this)->addItemEntry(widget);
}

QelObjectRef* ContextMenu::addItemEntry(Renderable* widget) {
  QelObjectRef* entry = new QelObjectRef(widget);
  itemList.addChild(entry);
  return entry;
}

template <class Visit>
void ContextMenu::forEachFocusPoint(Visit visit) {
  for (ChildIterator it(&itemList, CHILD_RELEASE_DEAD); !it.bAtEnd; it.step()) {
    QelObjectRef* entry = it.get<QelObjectRef>();
    QelBase* target = entry->get();
    if (!target) {
      // The widget is gone; marking its entry dead lets an iterator with CHILD_RELEASE_DEAD drop
      // it from the list.
      entry->bDead = true;
      continue;
    }
    if (target->bHidden) continue;
    auto* item = dynamic_cast<FocusPointSource*>(target);
    if (!item) continue;
    // A widget may have several points. It must answer (-1, -1, -1) after its last one, or this
    // loop would not end.
    for (int index = 0;; ++index) {
      V3 point;
      item->getFocusPoint(point, index);
      if (isNoPoint(point)) break;
      visit(point);
    }
  }
}

void ContextMenu::tickContents(double time, double delta) {
  Context::tickContents(time, delta);
  QelInput& input = *qel->pQelInput;
  // Keys are ignored in the frame of a mode change and in the one after: a change in frame 100
  // lets them through again from frame 102.
  if (bNavigationEnabled && menuNavigationModeFrame < qel->frameNumber - 1) {
    const bool up = input.wasKeyPressed(plat::KEY_UP) || input.wasKeyPressed(kJoyUp);
    const bool down = input.wasKeyPressed(plat::KEY_DOWN) || input.wasKeyPressed(kJoyDown);
    const bool left = input.wasKeyPressed(plat::KEY_LEFT) || input.wasKeyPressed(kJoyLeft);
    const bool right = input.wasKeyPressed(plat::KEY_RIGHT) || input.wasKeyPressed(kJoyRight);
    const bool press = input.wasKeyPressed(plat::KEY_RETURN) || input.wasKeyPressed(kJoyButton0);
    const bool release = input.wasKeyReleased(plat::KEY_RETURN) || input.wasKeyReleased(kJoyButton0);
    // A release counts only after a press seen here since activation, so a key still held from the
    // previous screen does not trigger a widget when let go.
    if (press) bActivatePressed = true;
    if (up || down || left || right || release) {
      setMenuNavigationMode(NAVIGATION_KEYS);
      // Every direction starts from the cursor as it was; the last one decides.
      const V3 from = input.getCursor();
      V3 target = from;
      const bool went[] = {up, down, left, right};
      for (int direction = FOCUS_UP; direction <= FOCUS_RIGHT; ++direction)
        if (went[direction]) target = moveFocus(from, direction);
      input.setInputMode(QelInput::INPUT_MOUSE);
      input.setCursorPosition(target);
      if (release && bActivatePressed) input.addTouchAtCursor();
    }
  }
  if (MenuNavigationMode == NAVIGATION_KEYS) {
    const V3& d = input.getCursorDelta();
    // The squared limit of 4 means more than 2 units of movement: a delta of (1, 1) keeps key
    // mode, (2, 1) ends it.
    if (d.x * d.x + d.y * d.y + d.z * d.z > 4.0f) setMenuNavigationMode(NAVIGATION_POINTER);
  }
}

V3 ContextMenu::cursorToWorld(const V3& p) const {
  // Inverts worldToCursor for each axis from two sample points, which relies on that mapping being
  // linear. With origin.x = 400 and unit.x = 401, a cursor x of 450 gives 50.
  const V3 origin = worldToCursor(V3(0.0f, 0.0f, 0.0f));
  const V3 unit = worldToCursor(V3(1.0f, 1.0f, 0.0f));
  return V3((p.x - origin.x) / (unit.x - origin.x), (p.y - origin.y) / (unit.y - origin.y), 0.0f);
}

void ContextMenu::renderContents() {
  Context::renderContents();
  if (qel->bDebugLocked) return;
  UColor colour = 0xFF000000u;
  // In key mode the colour changes every 0.2 seconds: at 0.1 the floor is 0 and the outline black,
  // at 0.3 it is 1 and magenta.
  if (MenuNavigationMode == NAVIGATION_KEYS && (int64_t(std::floor(localTime * 5.0)) & 1) != 0) colour = 0xFFFF00FFu;
  forEachFocusPoint([&](const V3& point) {
    const V3 w = cursorToWorld(point);
    drawRectOutline(w.x - 5.0f, w.y - 5.0f, w.x + 5.0f, w.y + 5.0f, colour);
  });
}

void ContextMenu::onActivate(bool) {
  bActivatePressed = false;
  QelInput& input = *qel->pQelInput;
  if (MenuNavigationMode == NAVIGATION_POINTER && input.getInputMode() == QelInput::INPUT_TOUCH) {
    input.setCursorPosition(worldToCursor(V3(0.0f, float(qel->pQelGraphics->screenHeight / 2), 0.0f)));
  }
  if (MenuNavigationMode == NAVIGATION_KEYS) {
    // Starting from the saved position brings the focus back to the point nearest to where the
    // cursor was when this menu was left.
    input.setCursorPosition(savedCursor);
    updateMousePosition();
    const V3 target = moveFocus(input.getCursor(), FOCUS_NEAREST);
    input.setInputMode(QelInput::INPUT_MOUSE);
    input.setCursorPosition(target);
  }
}

void ContextMenu::onDeactivate(bool) { savedCursor = worldToCursor(getMousePosition()); }

void ContextMenu::onInputModeChange() {
  if (qel->pQelInput->getInputMode() == QelInput::INPUT_TOUCH) setMenuNavigationMode(NAVIGATION_POINTER);
}

void ContextMenu::setMenuNavigationMode(int mode) {
  // Returning early also keeps the frame stamp: renewing it on every key press would block the
  // keys in the following frame each time.
  if (mode == MenuNavigationMode) return;
  QEL_LOG(u"Setting menu navigation mode to %d", mode);
  MenuNavigationMode = mode;
  menuNavigationModeFrame = qel->frameNumber;
}

// Picks the on-screen focus point with the highest positive score; without one the cursor stays
// where it is.
V3 ContextMenu::moveFocus(const V3& from, int direction) {
  const QelGraphics& g = *qel->pQelGraphics;
  const float width = float(g.screenWidth), height = float(g.screenHeight);
  bool bFound = false;
  V3 best = kNoPoint;
  forEachFocusPoint([&](const V3& p) {
    if (!(p.x >= 0.0f && p.x < width && p.y > 0.0f && p.y <= height)) return;
    const float score = scoreFocusCandidate(from, p, direction);
    if (score <= 0.0f) return;
    // Ties keep the earlier point.
    if (bFound && !(score > scoreFocusCandidate(from, best, direction))) return;
    best = p;
    bFound = true;
  });
  return bFound ? best : from;
}

float ContextMenu::scoreFocusCandidate(const V3& from, const V3& candidate, int direction) {
  const double dx = double(candidate.x) - from.x, dy = double(candidate.y) - from.y,
               dz = double(candidate.z) - from.z;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Nearer points score higher: 64 units away gives 4, and everything within 1 unit gives the
  // ceiling of 256.
  if (direction == FOCUS_NEAREST) return float(256.0 / std::max(length, 1.0));
  // Leaves out the point the cursor already stands on, which would otherwise hold the focus in
  // place.
  if (length < 4.0) return -1.0f;
  double ux = 0.0, uy = 0.0;
  if (length != 0.0) {
    ux = dx / length;
    uy = dy / length;
  }
  double dot = 0.0;
  switch (direction) {
    case FOCUS_UP: dot = uy; break;
    case FOCUS_DOWN: dot = -uy; break;
    case FOCUS_LEFT: dot = -ux; break;
    case FOCUS_RIGHT: dot = ux; break;
    default: break;
  }
  // Favours points that are both close and in line. Going right, a point at (100, 0) from the
  // cursor scores 2.56, while one at (60, 80), equally far, scores 0.6 * 2.56 = 1.536; points
  // behind come out negative and are rejected by moveFocus.
  return float(dot * 256.0 / length);
}
