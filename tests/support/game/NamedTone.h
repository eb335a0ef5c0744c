#pragma once
// A tone (ToneSound) registered with the running engine's resources under a
// name that the game plays, free to play again at once, with the check
// whether anything played it since it was made or last reset; gone with the
// object, before the engine.

#include <string>

class Sound;

class NamedTone {
 public:
  NamedTone(const std::string& folder, const char16_t* name);
  ~NamedTone();
  NamedTone(const NamedTone&) = delete;
  NamedTone& operator=(const NamedTone&) = delete;

  bool played() const;
  void reset();

  Sound* sound;
};
