/*
 * Runs a stack of screens inside one screen's tick and render. A tick first pops the closed ones,
 * then settles which screen is on top and activates it if that changed, then ticks the two layers
 * and the screen and reads the close keys. The render draws topContext as that tick left it, with
 * pointer, fade and frame rate over it. A request to close is a flag on the screen, which a later
 * tick's pop acts on once the screen is on top.
 */
#include "engine/ContextManager.h"

#include "base/Format.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "gfx/QelGraphics.h"
#include "input/EventDispatcher.h"
#include "input/QelInput.h"

QEL_REGISTER_CLASS(ContextManager, Context, QEL_NO_FACTORY);

MousePointer* (*ContextManagerHooks::createMousePointer)(Context*) = nullptr;
ScreenFade* (*ContextManagerHooks::createScreenFade)(Context*) = nullptr;
void (*ContextManagerHooks::setScreenFadeTarget)(ScreenFade*, float) = nullptr;
Context* (*ContextManagerHooks::createConfirmationBox)(int*) = nullptr;
void (*ContextManagerHooks::getFireKeys)(int*, int*) = nullptr;
bool (*ContextManagerHooks::isFrameRateShown)() = nullptr;
void (*ContextManagerHooks::drawFrameRate)(const UString&, const V3&) = nullptr;

// Both layers are made whether or not the hooks are set, so the tick and the render use them
// without a check.
ContextManager::ContextManager() {
  cursorLayer = new Context();
  if (ContextManagerHooks::createMousePointer) menuMousePointer = ContextManagerHooks::createMousePointer(cursorLayer);
  fadeLayer = new Context();
  if (ContextManagerHooks::createScreenFade) screenFade = ContextManagerHooks::createScreenFade(fadeLayer);
}

ContextManager::~ContextManager() {
  delete cursorLayer;
  delete fadeLayer;
  // The screens belong to whoever made them.
  while (BasicLink* screen = pLastChild) BasicLink::removeChild(screen);
}

void ContextManager::addContext(Context* context) {
  context->bCloseRequested = false;
  addChild(context);
}

void ContextManager::removeContext(Context* context) {
  if (!context || context->getParent() != this) return;
  const bool bWasActive = context == activeContext;
  BasicLink::removeChild(context);
  if (bWasActive) {
    context->onDeactivate(true);
    if (qel && qel->pEventDispatcher) qel->pEventDispatcher->setFocus(nullptr);
    activeContext = nullptr;
  }
  if (context == topContext) topContext = nullptr;
  if (context == confirmingContext) confirmingContext = nullptr;
}

QelBase* ContextManager::findMouseInside(int32_t* counter) {
  Context* top = getTop();
  return top ? top->findMouseInside(counter) : nullptr;
}

// Several screens can close in one tick, but a covered one that asks waits until it is on top.
// Clearing activeContext makes tickContents activate the screen below. The delete comes last,
// after onDeactivate and after the pointers to the screen are cleared.
void ContextManager::popClosedScreens() {
  while (Context* top = getTop()) {
    if (!top->bCloseRequested) break;
    BasicLink::removeChild(top);
    top->onDeactivate(true);
    if (qel->pEventDispatcher) qel->pEventDispatcher->setFocus(nullptr);
    activeContext = nullptr;
    if (top == topContext) topContext = nullptr;
    if (top == confirmingContext) confirmingContext = nullptr;
    if (top->bDeleteWhenDone) delete top;
  }
}

void ContextManager::tickContents(double, double) {
  popClosedScreens();
  if (!pLastChild) {
    bNoScreenLeft = true;
    topContext = nullptr;
    return;
  }
  topContext = getTop();
  // With B put over A, A gets onDeactivate(false) and B onActivate(true). When B closes,
  // activeContext is null by now, so A gets just onActivate(false).
  if (topContext != activeContext) {
    if (activeContext) activeContext->onDeactivate(false);
    if (qel->pEventDispatcher) qel->pEventDispatcher->setFocus(nullptr);
    topContext->onActivate(topContext->bFirstActivation);
    topContext->bFirstActivation = false;
    if (screenFade && ContextManagerHooks::setScreenFadeTarget)
      ContextManagerHooks::setScreenFadeTarget(screenFade, 0.0f);
    activeContext = topContext;
  }
  if (topContext->mousePointer) topContext->mousePointer->tick(localTime, timeStep);
  cursorLayer->doTick(localTime, timeStep);
  fadeLayer->doTick(localTime, timeStep);
  topContext->doTick(localTime, timeStep);
  if (topContext->bClosable) handleCloseKeys();

  // The box writes its answer through the pointer it got in handleCloseKeys. A yes marks the
  // asking screen, which goes once the box above it is off the stack.
  if (confirmAnswer == 0) {
    // The box has closed itself; the screen that asked goes with it.
    if (confirmingContext) confirmingContext->bCloseRequested = true;
    confirmingContext = nullptr;
    confirmAnswer = -1;
  }
}

void ContextManager::handleCloseKeys() {
  const QelInput& input = *qel->pQelInput;
  if (input.wasKeyPressed(KEY_ESCAPE)) {
    if (topContext->bConfirmClose && ContextManagerHooks::createConfirmationBox) {
      // topContext stays the asking screen for the rest of this frame; the box takes its place in
      // the next tick.
      confirmingContext = topContext;
      addContext(ContextManagerHooks::createConfirmationBox(&confirmAnswer));
    } else {
      topContext->bCloseRequested = true;
    }
  }
  if (!topContext->bCloseOnSkip) return;
  int fire1 = DEFAULT_FIRE_KEY_1, fire2 = DEFAULT_FIRE_KEY_2;
  if (ContextManagerHooks::getFireKeys) ContextManagerHooks::getFireKeys(&fire1, &fire2);
  if (input.wasKeyPressed(fire1) || input.wasKeyPressed(fire2) || input.anyTouchWentDown())
    topContext->bCloseRequested = true;
}

void ContextManager::renderContents() {
  if (!pLastChild || !topContext) return;
  topContext->doRender();
  if (topContext->bShowMousePointer && qel->bHasFocus) {
    if (topContext->mousePointer) topContext->mousePointer->render();
    else cursorLayer->doRender();
  }
  fadeLayer->doRender();
  if (topContext->bHideFrameRate || !ContextManagerHooks::isFrameRateShown || !ContextManagerHooks::isFrameRateShown())
    return;
  const double t = qel->getTime();
  // The shown rate is refreshed at most eight times a second.
  if (t > nextFrameRateSample) {
    nextFrameRateSample = t + 0.125;
    shownFrameRate = float(qel->fps);
  }
  if (ContextManagerHooks::drawFrameRate) {
    const QelGraphics& g = *qel->pQelGraphics;
    // The origin is the screen's centre: 800 by 600 gives (398, 298), two units in from the
    // corner.
    ContextManagerHooks::drawFrameRate(formatString(u"%.1lf", double(shownFrameRate)),
                                       V3(float(g.screenWidth / 2 - 2), float(g.screenHeight / 2 - 2), 0.0f));
  }
}
