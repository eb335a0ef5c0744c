#pragma once
// A GUI theme: the frame skins, font and spacing of the widgets. Its contents
// come with the widgets.

class GUIthemeStandard {
 public:
  GUIthemeStandard() = default;
  virtual ~GUIthemeStandard() = default;
  GUIthemeStandard(const GUIthemeStandard&) = delete;
  GUIthemeStandard& operator=(const GUIthemeStandard&) = delete;
};
