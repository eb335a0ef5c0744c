/*
 * Builds the main menu and turns its button clicks into new screens on the context manager's
 * stack. The constructor places the logo, the greeting and a column of buttons; tickContents lets
 * the base menu handle input and then looks at each button. Starting a game goes through a virtual
 * hook, so a derived menu decides what that means.
 */
#include "session/ContextMainMenu.h"

#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "menus/CloseButton.h"
#include "menus/ContextCredits.h"
#include "session/ContextHighScores.h"
#include "menus/ContextMenuPage.h"
#include "session/ContextOptions.h"
#include "menus/ContextStartupBlender.h"
#include "menus/LogoItem.h"
#include "menus/MenuButton.h"
#include "session/MyGlobal.h"
#include "session/PlayerGreetingButton.h"

ContextMainMenu::ContextMainMenu() {
  bDeleteWhenDone = true;
  bConfirmClose = true;
  background = theGlobal->startupBlender;
  foreground = theGlobal->menuForeground;

  auto* logo = new LogoItem();
  // With a screen height of 600 this is 300 - 110 = 190 units above the centre.
  logo->setPosition(0.0f, float(qel->pQelGraphics->screenHeight / 2 - 110), 0.0f);
  logo->setScale(0.75f, 0.75f, 1.0f);
  addChild(logo);

  addItem(new PlayerGreetingButton());
  const auto button = [&](const char16_t* key, int row, int32_t width) {
    // Rows count down from the centre: with a spacing of 40, row 3 lies at -120.
    auto* b = new MenuButton(V3(0.0f, float(-row * itemSpacing), 0.0f), ContextMenuPage::text(key), UString());
    b->setWidth(width);
    addItem(b);
    return b;
  };
  startButton = button(u"STARTGAME", 1, 256);
  highScoresButton = button(u"HIGHSCORES", 2, 256);
  optionsButton = button(u"OPTIONSDOTS", 3, 256);
  creditsButton = button(u"CREDITS", 4, 160);
  // Its click closes the top screen, which is this one.
  auto* quit = new CloseButton(V3(80.0f - float(layoutHalfWidth), -float(layoutHalfHeight), 0.0f),
                               ContextMenuPage::text(u"QUIT"), UString());
  quit->setWidth(160);
  addItem(quit);
}

ContextMainMenu::~ContextMainMenu() = default;

void ContextMainMenu::onActivate(bool bFirstActivation) {
  ContextMenu::onActivate(bFirstActivation);
  // Every return from a game, a page or the profile screens is kept.
  theGlobal->saveUserData();
}

void ContextMainMenu::onDeactivate(bool bClosing) { ContextMenu::onDeactivate(bClosing); }

void ContextMainMenu::tickContents(double time, double delta) {
  // The base menu ticks first, so that a click it registers in this frame is acted on below.
  ContextMenu::tickContents(time, delta);
  ContextManager& manager = *theGlobal->contextManager;
  if (ContextMenuPage::takeActivation(startButton)) onStartGame();
  if (ContextMenuPage::takeActivation(optionsButton)) manager.addContext(new ContextOptions());
  if (ContextMenuPage::takeActivation(highScoresButton)) manager.addContext(new ContextHighScores());
  if (ContextMenuPage::takeActivation(creditsButton)) manager.addContext(new ContextCredits());
}

void ContextMainMenu::onStartGame() {}
