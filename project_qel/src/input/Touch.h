#pragma once
// One mouse press or touch contact, from the moment it went down until the
// frame after it went up. The window hooks write its window positions, times
// and frame numbers between frames; its tick, once per frame in the input
// poll, turns them into the frame's logical position and flags.
//
// States: 0 new, 1 went down, 2 held, 3 went up (the touch dies in the tick
// after it entered 3, so it lives through exactly one frame in that state).

#include <cstdint>

#include "base/V3.h"
#include "object/QelBase.h"

class Touch : public QelBase {
 public:
  // Positions, times, handler, usage and flags cleared; id and the three frame
  // numbers -1; state 0.
  Touch();
  ~Touch() override;

  // QelBase's tick first, then the logical position and its delta, the
  // velocity of the last move and the state machine.
  void tick(double time, double delta) override;
  // Sets the flags of the state just entered.
  void onStateChange() override;

  V3 startWindowPos;  // window pixels where the contact began
  V3 windowPos;       // window pixels now
  V3 prevWindowPos;   // window pixels before the last move
  V3 startPos;        // logical position when it went down
  V3 pos;             // logical position, recomputed by every tick
  V3 delta;           // change of pos during the last tick
  V3 velocity;        // logical units per second of the last move
  double moveTime = 0.0;      // engine time of the last down, move or up
  double prevMoveTime = 0.0;  // engine time of the one before
  QelBase* handler = nullptr;  // the object that claimed the touch
  int32_t usage = 0;           // what game code uses the touch for
  // The contact's id; 0 for the mouse's touch while its button is held; -1
  // once the contact has ended and for synthetic taps.
  int32_t id = -1;
  int32_t downFrame = -1;  // frame in which it goes down; -1 not yet
  int32_t upFrame = -1;    // frame in which it goes up; -1 not yet
  int32_t moveFrame = -1;  // frame of the last move; -1 none
  bool bDown = false;      // went down in this frame
  bool bUp = false;        // went up in this frame
  bool bPressed = false;   // held in this frame
  bool bTapped = false;    // went up without having been dragged
  bool bDragged = false;   // moved more than 20 window pixels from startWindowPos

 private:
  // Enters the state when it differs from the current one.
  void enterState(int32_t newState);
};
