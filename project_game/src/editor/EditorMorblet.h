#pragma once
// The placeholder of the Morblet: its body style and frame, face and look.
// Spawned in a row, the body frames walk on by subSkinDelta every
// subSkinBatching sequences. The editor shows the body frame of sequence 0
// (set by refresh); its kinds make the zapping and the egg-laying Morblet.

#include <cstdint>

#include "editor/EditorEnemy.h"

class Morblet;

class EditorMorblet : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorMorblet)

 public:
  static constexpr int32_t TORSO_STYLES = 3;
  static constexpr int32_t FACE_STYLES = 4;
  static constexpr int32_t LOOK_MODES = 3;

  // EditorEnemy's, then "torsoStyle", "faceStyle", "lookAt", "subSkin",
  // "subSkinDelta" and "subSkinBatching".
  void addPropertiesTo(PropertyContainer& container) override;
  // The transform, then skin subSkin (wrapped into the sheet as the Morblet
  // wraps its frames) of the sheet "morbletBodyZigzag" as its own skin.
  void refresh() override;

  // The class's Morblet with its construct call; recorded nowhere.
  virtual Morblet* spawnInGameMorbletPartial();
  // spawnInGameMorbletPartial, then the skin style (torsoStyle, bodyFrame),
  // the face and the look mode by their calls; recorded under the sequence.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;

  // subSkin + (sequence / subSkinBatching) x subSkinDelta, the division
  // truncated towards zero; a batching below 1 counts as 1.
  int32_t bodyFrame(int32_t sequence) const;

  int32_t torsoStyle = 0;
  int32_t faceStyle = 0;
  int32_t lookAt = 2;
  int32_t subSkin = 0;
  int32_t subSkinDelta = 0;
  int32_t subSkinBatching = 1;

 protected:
  // A new T with the Morblet's construct call.
  template <class T>
  static T* makeMorblet() {
    return makeInGame(new T, [](T& m) { m.construct(); });
  }
};
