#pragma once
// A named set of interchangeable sounds (variants of one effect). A pick takes
// a variant at random, never the one before when there are more than two, and
// lets the group as a whole sound at most once per its repeat interval.

#include "object/QelBase.h"
#include "object/QelBasePointer.h"

class Sound;

class SoundGroup : public QelBase {
 public:
  explicit SoundGroup(double minRepeatInterval);

  // Appends the sound; it takes the group's repeat interval as its own.
  void add(Sound* sound);
  // The variant to play now (fatal for an empty group). Inside the group's
  // interval the variant is marked as started when the group last sounded, so
  // that its own repeat check drops the play.
  Sound* pick();

  double minRepeatInterval = 0.0;
  // One QelBasePointer child per sound, in the order added.
  QelBase sounds;
  QelBasePointer* pLastPicked = nullptr;
  double lastPlayTime = 0.0;
};
