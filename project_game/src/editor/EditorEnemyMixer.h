#pragma once
// A placeholder that stands for one enemy and chooses, per spawn sequence,
// which of up to three placeholders makes it: type 2 when set and
// spawnOffset2 + sequence is a multiple of spawnFrequency2, else type 1 when
// set and spawnOffset1 + sequence is a multiple of spawnFrequency1, else
// type 0 (the remainders truncated towards zero, so negative sums test
// alike). The chosen type makes its enemy without its own fire and
// navigation; the mixer's full spawn gives it the mixer's.
//
// In the editor: an arrow to each set type; Ctrl+L puts the placeholder
// under the mouse into type 0, else type 1, else type 2 (replacing it).

#include <array>
#include <cstdint>

#include "editor/EditorEnemy.h"
#include "object/TargetLink.h"

class EditorEnemyMixer : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorEnemyMixer)

 public:
  static constexpr int32_t TYPES = 3;
  // chooseType for a mixer that can make nothing.
  static constexpr int32_t NO_TYPE = -1;

  // The skin "editor_icons:10".
  EditorEnemyMixer();
  // Releases the type links, type 2 first.
  ~EditorEnemyMixer() override;

  void render() override;
  bool handleEvent(const Event& event) override;
  // EditorEnemy's, then "pEnemyType0" to "pEnemyType2", "spawnOffset1",
  // "spawnOffset2", "spawnFrequency1" and "spawnFrequency2".
  void addPropertiesTo(PropertyContainer& container) override;

  // The chosen type's partial spawn with the sequence; its enemy recorded in
  // the mixer's own list under the sequence that spawn left. Nothing, with a
  // warning, when the chosen type is empty or a set type 1 or 2 has the
  // frequency 0.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;

  // The type (0 .. 2) chosen for the sequence, or NO_TYPE as above.
  int32_t chooseType(int32_t sequence) const;
  // Ctrl+L's edit of the types.
  void linkType(EditorEnemy* item);

  // pEnemyType0 .. pEnemyType2, each an EditorEnemy.
  std::array<TargetLink, TYPES> pEnemyType;
  int32_t spawnOffset1 = 0;
  int32_t spawnOffset2 = 0;
  int32_t spawnFrequency1 = 1;
  int32_t spawnFrequency2 = 1;

 private:
  // A set type 1 or 2 has the frequency 0: it has no multiples to test.
  bool hasZeroFrequency() const;

  // Set while the mixer spawns: a type that leads back to it makes nothing.
  bool bSpawning = false;
};
