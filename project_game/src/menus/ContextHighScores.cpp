#include "menus/ContextHighScores.h"

// Adds just BACK; the base page receives the title key.
ContextHighScores::ContextHighScores() : ContextMenuPage(u"HIGHSCORES") { addBackButton(); }
ContextHighScores::~ContextHighScores() = default;
