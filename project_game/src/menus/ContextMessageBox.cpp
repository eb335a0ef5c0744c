#include "menus/ContextMessageBox.h"

ContextMessageBox::ContextMessageBox() { bDeleteWhenDone = true; }

void ContextMessageBox::build() {}

void ContextMessageBox::choose(int button) {
  if (pAnswer) *pAnswer = button;
  bCloseRequested = true;
}
