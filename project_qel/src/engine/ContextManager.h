#pragma once
// The screen manager: the program's screens as a stack (its own child list,
// the last child on top). Only the top screen is ticked and drawn. It pops
// screens that ask to close (deleting those that ask for it), activates and
// deactivates screens as the top changes, handles Escape and the skip keys of
// the top screen, raises a confirmation box where a screen asks for one, draws
// the mouse pointer, the screen fade and the frame-rate text over the top
// screen, and reports when no screen is left.

#include <cstdint>

#include "base/UString.h"
#include "engine/Context.h"

class MousePointer;
class ScreenFade;

// The menu pointer, the fade, the confirmation box and the frame-rate settings
// belong to the game, which fills these in before it creates the manager.
// While one is unset: no pointer or fade, Escape closes a screen that asks for
// confirmation at once, the fire keys are the default ones and no frame rate
// is shown.
struct ContextManagerHooks {
  // Make the object and append it to the layer.
  static MousePointer* (*createMousePointer)(Context* layer);
  static ScreenFade* (*createScreenFade)(Context* layer);
  static void (*setScreenFadeTarget)(ScreenFade* fade, float target);
  // A built box asking "are you sure?" whose answer (0 yes, 1 no) goes to *answer.
  static Context* (*createConfirmationBox)(int* answer);
  // The two players' fire keys.
  static void (*getFireKeys)(int* first, int* second);
  static bool (*isFrameRateShown)();
  // Draws the frame-rate text right-aligned at that screen point.
  static void (*drawFrameRate)(const UString& text, const V3& at);
};

class ContextManager : public Context {
  QEL_DECLARE_CLASS(ContextManager)

 public:
  static constexpr int KEY_ESCAPE = 0x01;
  static constexpr int DEFAULT_FIRE_KEY_1 = 0x39;  // space
  static constexpr int DEFAULT_FIRE_KEY_2 = 0x2A;  // left Shift

  // The cursor layer with its pointer, the fade layer with its fade.
  ContextManager();
  // Deletes both layers; the screens still on the stack are detached, not deleted.
  ~ContextManager() override;

  // Clears the screen's bCloseRequested and puts it on top; the next tick activates it.
  void addContext(Context* context);
  // Takes the screen off the stack wherever it lies, closing it, so that its
  // owner can delete it; the manager keeps no pointer to it. Nothing when it
  // is not on the stack.
  void removeContext(Context* context);
  // Searches the top screen only.
  QelBase* findMouseInside(int32_t* counter) override;
  // The stack's tick and render.
  void tickContents(double time, double step) override;
  void renderContents() override;

  // The screen on top, or nullptr.
  Context* getTop() const { return static_cast<Context*>(pLastChild); }

  bool bNoScreenLeft = false;
  Context* cursorLayer = nullptr;
  MousePointer* menuMousePointer = nullptr;
  Context* fadeLayer = nullptr;
  ScreenFade* screenFade = nullptr;
  Context* activeContext = nullptr;
  Context* topContext = nullptr;
  float shownFrameRate = 0.0f;
  double nextFrameRateSample = 0.0;
  // The answer of the confirmation box: 0 yes, 1 no, -1 none pending.
  int confirmAnswer = -1;
  // The screen whose Escape raised the box: a yes closes it wherever the box
  // was answered from (its own tick, or the event dispatch after the tick).
  Context* confirmingContext = nullptr;

 private:
  void popClosedScreens();
  void handleCloseKeys();
};
