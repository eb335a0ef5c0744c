#pragma once
// The game's title as its logo: "ZARNOK" in large letters of an installed
// font (the condensed bold face), with "QVLTR" beneath, shaded like a game
// logo: a gold face lit from above, a dark outline, a bright edge along the
// top of each letter, and a soft drop shadow.

class SkinShader;

class TitlePainter {
 public:
  static void paint(SkinShader& skin);
};
