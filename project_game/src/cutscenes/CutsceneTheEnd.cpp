/*
 * Runs the closing sequence over a starfield, with the view set two screen widths right of the
 * origin. The label and the logo are placed at that same x and time themselves out, whereas the
 * credits page is kept in a member because its emptying ends the scene.
 */
#include "cutscenes/CutsceneTheEnd.h"

#include "fonts/TextLabel.h"
#include "gfx/BlendCamera.h"
#include "ingame/StarfieldBackground.h"
#include "menus/ContextScrollingText.h"
#include "menus/LogoItem.h"
#include "object/QelBase.h"
#include "world/GameServices.h"

namespace {
constexpr int THE_END_BLANK_LINES = 7;
} // namespace

CutsceneTheEnd::CutsceneTheEnd() {
  musicStream = findMusic(u"musicTheme");
  sceneLayer->addChild(new StarfieldBackground(false));
  BlendCamera* cam = blendCamera();
  cam->setPosition(V3(float(4 * (screenW() / 2)), 0.0f, cam->eye.z));
}

void CutsceneTheEnd::script(double t, double) {
  // Must match the camera's x in the constructor, or the label and logo would be off centre.
  const float centreX = float(4 * (screenW() / 2));
  if (due(2.0)) {
    auto* label = new TextLabel(V3(centreX, 0.0f, 0.0f), text(u"KVPRESENTED"),
                                GameServices::get().gameFont(u"fontMedium"), 0xFFFFFFFFu);
    label->textFlags |= 0x10;
    label->duration = 3.0;
    label->fadeIn = 0.5;
    label->fadeOut = 0.5;
    label->bShadow = false;
    sceneLayer->addChild(label);
  }
  if (due(6.0)) {
    auto* logo = new LogoItem();
    logo->setPosition(centreX, 0.0f, 0.0f);
    logo->total = 10.0;
    logo->fadeIn = 1.0;
    logo->fadeOut = 1.0;
    logo->updateXform();
    sceneLayer->addChild(logo);
  }
  if (due(CREDITS_AT)) {
    scrollingPage = new ContextScrollingText();
    scrollingPage->addCredits();
    // Blank lines set the final heading apart from the credits.
    for (int i = 0; i < THE_END_BLANK_LINES; ++i) scrollingPage->addLine(UString(), UString());
    scrollingPage->addHeading(text(u"THEEND"));
    addChild(scrollingPage);
  }
  // The time limit gives the page ten seconds before an empty content counts as finished.
  if (t > EARLIEST_CLOSE && scrollingPage && !scrollingPage->content->pFirstChild) close();
}
