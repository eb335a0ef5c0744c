#include "session/ContextGraphicsOptions.h"

#include "menus/MenuButton.h"
#include "menus/TextChoiceSelector.h"
#include "session/ContextAdvancedGraphics.h"
#include "session/MyGlobal.h"

ContextGraphicsOptions::ContextGraphicsOptions() : ContextMenuPage(u"GRAPHICS") {
  // Effects read the detail as they spawn; the text shadows follow it at the
  // next apply of the settings.
  addItem(new TextChoiceSelector(V3(0.0f, 0.0f, 0.0f), &theGlobal->gameConfiguration.detail, 0, 1,
                                 textKeyIndex(u"ENUMDETAIL0"), text(u"DETAIL"), text(u"DETAILHINT")));
  advancedButton = new MenuButton(V3(float(layoutHalfWidth) - 128.0f, -float(layoutHalfHeight), 0.0f),
                                  text(u"ADVANCEDOPTIONS"), UString());
  addItem(advancedButton);
  addBackButton();
}

ContextGraphicsOptions::~ContextGraphicsOptions() = default;

void ContextGraphicsOptions::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  if (takeActivation(advancedButton)) pushScreen(new ContextAdvancedGraphics());
}
