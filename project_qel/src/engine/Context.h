#pragma once
// A screen: a node of the object tree with a camera, a clock of its own, the
// cursor in its own coordinates and the flags with which the screen manager
// closes and deletes it. Its children are what it shows; its tick and render
// wrap theirs with the camera, the clock and the engine's current screen.
//
// The frame loop and the manager call doTick and doRender; screens override
// tickContents, renderContents, onActivate and onDeactivate.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/ScreenView.h"
#include "object/QelBase.h"

class Camera;

class Context : public QelBase, public ScreenView {
  QEL_DECLARE_CLASS(Context)

 public:
  // Creates the camera.
  Context();
  // Deletes the camera; background, foreground and mousePointer are not owned.
  ~Context() override;

  // The screen's clock and contents; the arguments are ignored: every screen
  // takes its step from the engine's frame clock.
  void tick(double time, double step) override;
  void render() override;

  virtual void doTick(double time, double step);
  void doRender() override;
  // Called by the manager when the screen comes on top.
  virtual void onActivate(bool bFirstActivation);
  // Called with true when the screen is popped, with false when it is covered.
  virtual void onDeactivate(bool bClosing);
  // The children's tick and render.
  virtual void tickContents(double time, double step);
  virtual void renderContents();

  // The cursor of the input service, through the camera, in this screen's coordinates.
  void updateMousePosition();
  // The mouse point's change in the last update.
  const V3& getMouseMotion() const { return mouseMotion; }
  // A point of this screen's world at its depth, as a cursor point of the
  // input service (the inverse of updateMousePosition's mapping).
  V3 worldToCursor(const V3& worldPoint) const;
  // A point given in the other screen's coordinates, in this screen's.
  V3 convertPoint(const Context* other, const V3& point) const;

  bool bCloseRequested = false;
  bool bDeleteWhenDone = false;
  bool bClosable = true;
  bool bCloseOnSkip = false;
  bool bConfirmClose = false;
  bool bShowMousePointer = true;
  bool bHideFrameRate = false;
  // Seconds of local time after which the screen asks to close; 0 for never.
  double lifetime = 0.0;
  // The render target is cleared to it before the screen draws, unless 0.
  UColor clearColour = 0;
  // Ticked and drawn before and after the screen, outside its camera; not owned.
  QelBase* background = nullptr;
  QelBase* foreground = nullptr;
  // The screen's own pointer, which the manager draws in place of its own; not owned.
  QelBase* mousePointer = nullptr;
  double localTime = 0.0;
  // The step of the last tick, clamped, then scaled.
  double timeStep = 0.0;
  double timeScale = 1.0;
  bool bFirstActivation = true;

 private:
  V3 previousMousePosition;
  V3 mouseMotion;
};

