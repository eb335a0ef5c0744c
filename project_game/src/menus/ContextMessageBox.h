#pragma once
// A message box: a text, two button captions and the int that receives the
// answer. Choosing the first button writes 0, the second 1; either closes the
// box. Its layout and its buttons come with the menu system; choose is what
// their clicks call.

#include "base/UString.h"
#include "engine/Context.h"

class ContextMessageBox : public Context {
 public:
  ContextMessageBox();
  // Lays the box out.
  void build();
  void choose(int button);

  UString message;
  UString button1;
  UString button2;
  int* pAnswer = nullptr;
};
