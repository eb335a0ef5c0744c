/*
 * Measures the frame rate under a particle load in two states. The constructor lays out the
 * messages, the bar and the load and enters STATE_MEASURING; each tick then adds one sample until
 * the time is up, writes the verdict and moves to STATE_DONE. The Next button is polled in both
 * states but starts disabled, and a passed test enables it.
 */
#include "session/ContextFpsTest.h"

#include <numbers>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/ParticleGroup.h"
#include "gfx/QelGraphics.h"
#include "gfx/Texture.h"
#include "ingame/ProgressBar.h"
#include "menus/CloseButton.h"
#include "menus/MenuButton.h"
#include "menus/MessageViewer.h"
#include "session/ContextNetworkConfig.h"

ContextFpsTest::ContextFpsTest() : ContextMenuPage(u"FPSTESTTITLE") {
  const float extentX = float(layoutHalfWidth), extentY = float(layoutHalfHeight);
  messages = new MessageViewer();
  // Raised by half the height of a full list to centre it: 10 lines with a step of -20 give y =
  // 100.
  messages->position = V3(0.0f, -0.5f * float(messages->maxLines) * messages->lineStep, 0.0f);
  addChild(messages);

  auto* cancel = new CloseButton(V3(80.0f - extentX, -extentY, 0.0f), text(u"CANCEL"), UString());
  cancel->setWidth(160);
  addItem(cancel);
  nextButton = addNextButton(u"NEXT");
  nextButton->bDisabled = true;

  auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"percentageBar"));
  QEL_ASSERT(sheet);
  progressBar = new ProgressBar(sheet, 0, 1, false);
  progressBar->setPosition(0.0f, -float(qel->pQelGraphics->screenHeight / 4), 0.0f);
  addChild(progressBar);

  messages->addMessage(text(u"FPSTESTINTRO1"));
  messages->addMessage(text(u"FPSTESTINTRO2"));

  // The load, drawn under every other child.
  auto* load = new ParticleGroup(ParticleGroup::explosionSkin, 50, V3(0.0f, 0.0f, 0.0f), 50.0f, 500.0f, 0.0f,
                                 float(2.0 * std::numbers::pi), 4.0f, 10.0f, 0xFFFFFFFFu, 0.333, 0.5);
  addChildFirst(load);
  local_gotoState(STATE_MEASURING, 0.0);
}

ContextFpsTest::~ContextFpsTest() = default;

void ContextFpsTest::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  if (state == STATE_MEASURING) {
    // One sample per tick, each with equal weight: rates of 10 and 30 average 20, which just
    // passes.
    fpsSum += float(qel->fps);
    ++frameCount;
    const double t = timeInState;
    // The bar runs down from 1 to 0: at 0.75 seconds it is (0.75 - 3) / -3 = 0.75. The last tick
    // goes slightly below 0, but the bar is hidden in that same tick.
    progressBar->setValue(float((t - kMeasureSeconds) / (0.0 - kMeasureSeconds)));
    if (t > kMeasureSeconds) {
      const double average = frameCount > 0 ? double(fpsSum) / double(frameCount) : 0.0;
      messages->addMessage(formatString(text(u"FPSTESTRESULT"), average));
      if (average >= kRequiredFps) {
        messages->addMessage(text(u"SUCCESS"));
        nextButton->bDisabled = false;
      } else {
        messages->addMessage(text(u"FPSTESTFAIL1"));
        messages->addMessage(formatString(text(u"FPSTESTFAIL2"), kRequiredFps));
        messages->addMessage(text(u"FAILED"));
      }
      // Leaving the measuring state stops the sampling and keeps the verdict from being written
      // again on the next tick.
      local_gotoState(STATE_DONE, 0.0);
      progressBar->bHidden = true;
    }
  }
  if (takeActivation(nextButton)) {
    bCloseRequested = true;
    pushScreen(new ContextNetworkConfig());
  }
}
