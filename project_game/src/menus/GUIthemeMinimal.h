#pragma once
// A GUI theme: the frame skins, font and spacing of the widgets. Its contents
// come with the widgets.

class GUIthemeMinimal {
 public:
  GUIthemeMinimal() = default;
  virtual ~GUIthemeMinimal() = default;
  GUIthemeMinimal(const GUIthemeMinimal&) = delete;
  GUIthemeMinimal& operator=(const GUIthemeMinimal&) = delete;
};
