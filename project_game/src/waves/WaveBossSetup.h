#pragma once
// The set-up that every boss wave shares: the boss-wave mark (and, for the
// Henterprise fights, the villain's music) before the announcement, then the
// wave's zoom and, for one fight, its starfield direction. Each boss wave
// class runs it with its own row.

#include <cstdint>

class Wave;

class WaveBossSetup {
 public:
  struct Values {
    // The music set before the announcement (0 leaves the boss music to it).
    int32_t music = 0;
    float zoom = 1.0f;
    // Whether the starfield turns to pi, away from its default pi/2.
    bool bTurnBack = false;
  };

  static constexpr float kTurnedBack = 3.14159274f;
  // "musicVillain", the Henterprise fights' own.
  static constexpr int32_t kMusicVillain = 5;

  // bBossWave and the music, Wave::local_setup, then the zoom and direction.
  static void run(Wave& wave, const Values& values);
};
