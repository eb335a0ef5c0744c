/*
 * Passes the position to EffectPiece and stores the rest; the skin goes into this class's own
 * field, not into pSkin.
 */
#include "fx/CrystalPiece.h"

CrystalPiece::CrystalPiece(Skin* skin, V3 position, float speed, float size, UColor colour, double timeScale,
                           double preAdvance, float angle)
    : EffectPiece(position), skin(skin), speed(speed), size(size), colour(colour), timeScale(timeScale),
      preAdvance(preAdvance), angle(angle) {}

CrystalPiece::~CrystalPiece() = default;
