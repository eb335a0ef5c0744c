/*
 * Splits the work in two: the message calls (begin, moveTo, lift, endAt) only record points, times
 * and frame numbers, and tick later derives everything game code reads. A tick takes at most one
 * state step, so a press and release stamped with frame 7 goes down in tick 7, up in tick 8 and
 * dies in tick 9.
 */
#include "input/Touch.h"

#include "input/QelInput.h"
#include "object/QelCore.h"

namespace {

constexpr float kDragDistance = 20.0f;     // window pixels
constexpr float kMinimumVelocity = 10.0f;  // logical units per second
constexpr int32_t kVelocityFrames = 10;    // a move older than this has no velocity

enum TouchState : int32_t { TOUCH_NEW = 0, TOUCH_WENT_DOWN = 1, TOUCH_HELD = 2, TOUCH_WENT_UP = 3 };

// A frame number that is set and not after the current frame.
bool reached(int32_t frameStamp, int32_t frame) { return frameStamp >= 0 && frameStamp <= frame; }

} // namespace

Touch::Touch() = default;
Touch::~Touch() = default;

void Touch::stampTime(double now) {
  prevMoveTime = moveTime;
  moveTime = now;
}

void Touch::begin(int32_t contactId, float x, float y, double now, int32_t frame) {
  id = contactId;
  downFrame = frame;
  moveTime = prevMoveTime = now;
  windowPos = prevWindowPos = startWindowPos = V3(x, y, 0.0f);
}

void Touch::moveTo(float x, float y, double now, int32_t frame) {
  // Time and position shift together here, so tick can divide one move's distance by that same
  // move's duration.
  stampTime(now);
  prevWindowPos = windowPos;
  moveFrame = frame;
  windowPos = V3(x, y, windowPos.z);
}

void Touch::lift(float x, float y, double now, int32_t frame) {
  stampTime(now);
  upFrame = frame;
  windowPos = V3(x, y, windowPos.z);
  id = -1;
}

void Touch::endAt(int32_t frame) {
  upFrame = frame;
  id = -1;
}

void Touch::enterState(int32_t newState) {
  if (state == newState) return;
  state = newState;
  timeInState = 0.0;
  onStateChange();
}

void Touch::tick(double time, double step) {
  QelBase::tick(time, step);
  const int32_t frame = qelCore ? qelCore->frameNumber : 0;

  const V3 old = pos;
  pos = QelInput::windowToLogical(windowPos);
  delta = pos - old;

  // In the lift frame prevMoveTime has advanced but prevWindowPos has not, so the velocity of an
  // earlier tick is kept. The time test avoids dividing by zero.
  if (moveFrame == frame && upFrame != frame && moveTime - prevMoveTime > 0.0) {
    velocity = (pos - QelInput::windowToLogical(prevWindowPos)) / float(moveTime - prevMoveTime);
    if (velocity.length() < kMinimumVelocity) velocity = V3();
  }
  // A move in frame 100 keeps its velocity through frame 110; frame 111 clears it.
  if (frame > moveFrame + kVelocityFrames) velocity = V3();

  switch (state) {
    case TOUCH_NEW:
      if (reached(downFrame, frame)) enterState(TOUCH_WENT_DOWN);
      break;
    case TOUCH_WENT_DOWN:
      enterState(reached(upFrame, frame) ? TOUCH_WENT_UP : TOUCH_HELD);
      break;
    case TOUCH_HELD:
      // Tested before the release, because entering TOUCH_WENT_UP decides bTapped from bDragged.
      // Moving back does not undo a drag.
      if (!bDragged && startWindowPos.distanceTo(windowPos) > kDragDistance) bDragged = true;
      if (reached(upFrame, frame)) enterState(TOUCH_WENT_UP);
      break;
    case TOUCH_WENT_UP:
      // Its one frame in this state is over: the list releases it after this tick.
      bDead = true;
      break;
    default:
      break;
  }
}

void Touch::onStateChange() {
  bDown = bUp = bPressed = false;
  switch (state) {
    case TOUCH_WENT_DOWN:
      startPos = pos;
      // The first pos would otherwise count as a jump from the origin.
      delta = V3();
      bDown = bPressed = true;
      break;
    case TOUCH_HELD:
      bPressed = true;
      break;
    case TOUCH_WENT_UP:
      bUp = true;
      if (!bDragged) bTapped = true;
      break;
    default:
      break;
  }
}
