/*
 * Lays out a column of buttons and turns their clicks into pushed pages. The constructor creates
 * the buttons, and the tick polls each of them after the base tick has run. The hub stays open
 * beneath the page it pushes and changes no setting itself, apart from the language reset.
 */
#include "session/ContextOptions.h"

#include "engine/Qel.h"
#include "menus/ContextHelp.h"
#include "menus/MenuButton.h"
#include "session/ContextControls.h"
#include "session/ContextGameplayOptions.h"
#include "session/ContextGraphicsOptions.h"
#include "session/ContextNetworkWizard1.h"
#include "session/ContextSoundOptions.h"
#include "session/MyGlobal.h"

ContextOptions::ContextOptions() : ContextMenuPage(u"OPTIONS") {
  const float s = float(itemSpacing);
  gameplayButton = addRowButton(u"GAMEPLAY", 2.0f * s);
  controlsButton = addRowButton(u"CONTROLS", s);
  graphicsButton = addRowButton(u"GRAPHICS", 0.0f);
  soundButton = addRowButton(u"SOUND", -s);
  networkWizardButton = addRowButton(u"NETWORKWIZARDDOTS", -2.0f * s);
  // A singleLanguage of 0 or more leaves languageButton null, which is why the tick tests the
  // pointer before polling it.
  if (qel->singleLanguage < 0) languageButton = addRowButton(u"CHANGELANGUAGE", -3.0f * s);
  addBackButton();
  // At the bottom right, across from BACK.
  helpButton = addNextButton(u"HELP");
}

ContextOptions::~ContextOptions() = default;

void ContextOptions::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  if (takeActivation(gameplayButton)) pushScreen(new ContextGameplayOptions());
  if (takeActivation(controlsButton)) pushScreen(new ContextControls());
  if (takeActivation(graphicsButton)) pushScreen(new ContextGraphicsOptions());
  if (takeActivation(soundButton)) pushScreen(new ContextSoundOptions());
  if (takeActivation(helpButton)) pushScreen(new ContextHelp());
  // Starts at the network test page, which leads on to the speed test.
  if (takeActivation(networkWizardButton)) pushScreen(new ContextNetworkWizard1());
  if (languageButton && takeActivation(languageButton)) {
    // The restart saves the user data and the engine's settings, so the next
    // loading screen finds -1 and asks for the language.
    qel->defaultLanguage = -1;
    // Only raises a request flag, so the tick returns normally and the restart is carried out
    // elsewhere.
    if (theGlobal) theGlobal->bRestartRequested = true;
  }
}
