#include "menus/ContextHighScores.h"

ContextHighScores::ContextHighScores() { bDeleteWhenDone = true; }
ContextHighScores::~ContextHighScores() = default;
