#pragma once
// The in-game overlay that shows one story sequence: the game controller
// creates it when a planet is set up and when the mission is won, gives it
// the stack ID of the sequence, and every client builds the sequence's
// overlays and runs them one after another. The player skips the current one
// with a fire key or a touch, or all that are left with Escape; when the list
// runs empty the stack asks to be hidden, and the game goes on.

#include <cstdint>

#include "object/QelBase.h"
#include "overlays/ContextOverlay.h"

class OverlayStack : public ContextOverlay {
  QEL_DECLARE_CLASS(OverlayStack)

 public:
  // The stack IDs of the sequences: the planets' set-ups are 1 to 12, the
  // won mission 13.
  static constexpr int32_t FIRST_STACK_ID = 1;
  static constexpr int32_t LAST_STACK_ID = 13;
  static bool isKnownStackID(int32_t id) { return id >= FIRST_STACK_ID && id <= LAST_STACK_ID; }

  OverlayStack();
  // Deletes the overlays still in the list.
  ~OverlayStack() override;

  // The QelBase state, then the stack ID as a signed varint. A read ID that
  // names no sequence is logged and leaves the stack without one.
  void netSerializeState(Packet& packet) override;
  // Builds the overlays of the stack ID on the clients.
  void netPostReplicate() override;
  // The menu's deactivation and the current overlay's; the music that plays
  // slides to silence over a second.
  void onDeactivate(bool bClosing) override;
  // The overlay's own tick, then skip, advance and tick of the current
  // overlay; an empty list asks to close the stack.
  void tickContents(double time, double step) override;
  // The menu's drawing, then the current overlay's.
  void renderContents() override;

  // Sends the ID to the clients and stores it here. Server only; an ID that
  // names no sequence is a fault of the caller's.
  void setStackID(int32_t id);
  // The RPC's body: stores the ID (logged and dropped when it names no sequence).
  virtual void local_setStackID(int32_t id);

  // The first overlay of the list, or none.
  Context* getCurrentOverlay() const;

  int32_t stackID = 0;
  // The overlay that was current in the previous tick; not owned.
  Context* activeOverlay = nullptr;
  // Its children are the overlays still to show, the current one first.
  QelBase overlayList;

 private:
  // Whether a fire key was released or a touch ended this frame.
  static bool skipPressed();
};
