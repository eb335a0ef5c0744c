/*
 * Stores the burst's values unchanged and leaves the timed end to EffectPiece; preAdvance is not
 * applied to the position here.
 */
#include "fx/DebrisPiece.h"

DebrisPiece::DebrisPiece(Texture* sheet, V3 position, float speed, float size, bool fade, double timeScale,
                         double preAdvance, float angle)
    : EffectPiece(position), sheet(sheet), speed(speed), size(size), fade(fade), timeScale(timeScale),
      preAdvance(preAdvance), angle(angle) {}

DebrisPiece::~DebrisPiece() = default;
