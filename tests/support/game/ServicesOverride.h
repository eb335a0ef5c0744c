#pragma once
// A test's own answers to what the game asks of the game root, for the
// override's lifetime: a test derives from it and answers what it changes;
// everything else goes on to the services below (the next override, the game
// root's when there is one, else those of a game without a root).

#include "world/GameServices.h"

class ServicesOverride : public GameServices {
 public:
  ServicesOverride() { installOverride(this); }
  ~ServicesOverride() override { removeOverride(this); }
};

// The session root's list of player records is the given container (none:
// no list) for the override's lifetime.
class PlayerListOverride : public ServicesOverride {
 public:
  explicit PlayerListOverride(QelBase* list) : list(list) {}
  QelBase* playerInfoList() override { return list; }

  QelBase* list;
};

// The story stacks build no sequence for the override's lifetime: a stack
// that the session shows closes after its shortest time, so that a test of
// the session's own steps goes on past a new game's intro without playing it.
class NoStorySequences : public ServicesOverride {
 public:
  void buildStoryOverlays(int32_t, QelBase&) override {}
};
