/*
 * Offers one button with a confirmation text and, once it is activated, clears the stored scores
 * together with the index of the newest one.
 */
#include "session/ContextHighScoreOptions.h"

#include "menus/CloseButton.h"
#include "menus/MenuButton.h"
#include "session/MyGlobal.h"

ContextHighScoreOptions::ContextHighScoreOptions() : ContextMenuPage(u"HIGHSCOREOPTIONS") {
  auto* ok = new CloseButton(V3(0.0f, -float(layoutHalfHeight), 0.0f), text(u"OK"), UString());
  ok->setWidth(160);
  addItem(ok);
  resetButton = new MenuButton(V3(0.0f, 0.0f, 0.0f), text(u"RESETSCORES"), text(u"RESETSCORESHINT"));
  resetButton->setWidth(256);
  resetButton->confirmText = text(u"CONFIRM");
  addItem(resetButton);
}

ContextHighScoreOptions::~ContextHighScoreOptions() = default;

void ContextHighScoreOptions::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  if (!takeActivation(resetButton) || !theGlobal) return;
  theGlobal->gameConfiguration.resetHighScores();
  // The score page highlights the row equal to this index; -1 matches no row, so no cleared entry
  // keeps pulsing.
  theGlobal->newHighScoreIndex = -1;
}
