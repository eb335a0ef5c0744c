#pragma once
// The level document of a chapter's scenery: so far only its triggers, which
// the game controller resets.

class EditorLevel {
 public:
  // Every trigger armed again.
  void resetTriggers();
  int triggerResets = 0;
};
