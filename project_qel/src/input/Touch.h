#pragma once
// One mouse press or touch contact, from the moment it went down until the
// frame after it went up. Between frames the input service tells it of the
// window's messages (down, move, up), each stamped with the engine time and
// the number of the frame that will see it; its tick, once per frame in the
// input poll, turns them into the frame's logical position and flags. Game
// code reads it and may claim it (handler) or mark what it uses it for (usage).
//
// States: 0 new, 1 went down, 2 held, 3 went up (the touch dies in the tick
// after it entered 3, so it lives through exactly one frame in that state).

#include <cstdint>

#include "base/V3.h"
#include "object/QelBase.h"
#include "object/TargetLink.h"

class Touch : public QelBase {
 public:
  // Positions, times, handler, usage and flags cleared; id and the three frame
  // numbers -1; state 0.
  Touch();
  ~Touch() override;

  // ---- The contact's life ----
  // Goes down in that frame at the window point (z 0): the three window
  // positions there, both times now.
  void begin(int32_t contactId, float x, float y, double now, int32_t frame);
  // Moved to the window point; z stays.
  void moveTo(float x, float y, double now, int32_t frame);
  // Goes up in that frame at the window point; the position before the last
  // move stays, and the contact's id is given up.
  void lift(float x, float y, double now, int32_t frame);
  // Goes up in that frame where it is (a new contact took its id, or a
  // synthetic tap), giving up its id.
  void endAt(int32_t frame);

  // QelBase's tick first, then the logical position and its delta, the
  // velocity of the last move and the state machine.
  void tick(double time, double delta) override;
  // Sets the flags of the state just entered.
  void onStateChange() override;

  // ---- Claims by game code ----
  // A tracked link: it is cleared when the handler dies, so a dead handler is
  // never read and a new object at its address never inherits the claim.
  void setHandler(QelBase* object) { handler.set(object); }
  void setUsage(int32_t value) { usage = value; }

  // ---- What the touch is ----
  const V3& getStartWindowPos() const { return startWindowPos; }
  const V3& getWindowPos() const { return windowPos; }
  const V3& getPrevWindowPos() const { return prevWindowPos; }
  const V3& getStartPos() const { return startPos; }
  const V3& getPos() const { return pos; }
  const V3& getDelta() const { return delta; }
  const V3& getVelocity() const { return velocity; }
  double getMoveTime() const { return moveTime; }
  double getPrevMoveTime() const { return prevMoveTime; }
  QelBase* getHandler() const { return handler.get(); }
  int32_t getUsage() const { return usage; }
  int32_t getId() const { return id; }
  int32_t getDownFrame() const { return downFrame; }
  int32_t getUpFrame() const { return upFrame; }
  int32_t getMoveFrame() const { return moveFrame; }
  bool wentDown() const { return bDown; }
  bool wentUp() const { return bUp; }
  bool isPressed() const { return bPressed; }
  bool wasTapped() const { return bTapped; }
  bool wasDragged() const { return bDragged; }

 private:
  // Enters the state when it differs from the current one.
  void enterState(int32_t newState);
  // The time of the one before becomes the last one's, the last one is now.
  void stampTime(double now);

  V3 startWindowPos;  // window pixels where the contact began
  V3 windowPos;       // window pixels now
  V3 prevWindowPos;   // window pixels before the last move
  V3 startPos;        // logical position when it went down
  V3 pos;             // logical position, recomputed by every tick
  V3 delta;           // change of pos during the last tick
  V3 velocity;        // logical units per second of the last move
  double moveTime = 0.0;      // engine time of the last down, move or up
  double prevMoveTime = 0.0;  // engine time of the one before
  TargetLink handler;          // the object that claimed the touch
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
};
