#pragma once
// A screen of the drawing tests below the engine: a node of the object tree
// with a camera of its own; drawing it draws its contents.

#include "gfx/ScreenView.h"
#include "object/QelBase.h"

class TestScreen : public QelBase, public ScreenView {
 public:
  TestScreen();
  ~TestScreen() override;
  TestScreen(const TestScreen&) = delete;
  TestScreen& operator=(const TestScreen&) = delete;

  void doRender() override;
};
