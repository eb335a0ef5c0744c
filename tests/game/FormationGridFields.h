/*
 * Runs down a fixed list of settings, compares each pair with == and gathers the names of the
 * unequal ones, so that a test can expect an empty list or name exactly the fields allowed to
 * differ.
 */
#pragma once
// The formation grid's settings compared field by field: the names of the
// fields in which two grids differ.

#include <string>
#include <vector>

#include "nav/FormationGridSettings.h"

inline std::vector<std::string> settingDifferences(const FormationGridSettings& a, const FormationGridSettings& b) {
  std::vector<std::string> out;
  // Adds a name only on inequality, so the result keeps the order of the list below; a caller that
  // compares whole vectors relies on that order.
  auto check = [&out](bool same, const char* name) {
    if (!same) out.push_back(name);
  };
// The argument serves both as member access and as text, so a corner's x is compared alone and
// reported as "postEffectWaveLocal_intensityTL.x". A setting without a line here goes unreported.
#define ZK5_FIELD(f) check(a.f == b.f, #f)
  ZK5_FIELD(knotsX);
  ZK5_FIELD(knotsY);
  ZK5_FIELD(gridWidth);
  ZK5_FIELD(gridHeight);
  ZK5_FIELD(bColumnMajorHeadings);
  ZK5_FIELD(bInvertHeadings);
  ZK5_FIELD(bRadialGrid);
  ZK5_FIELD(radialGridRadiusInner);
  ZK5_FIELD(radialGridRadiusOuter);
  ZK5_FIELD(postEffectWaveLocal_bEnable);
  ZK5_FIELD(postEffectWaveLocal_timeFactor);
  ZK5_FIELD(postEffectWaveLocal_phase);
  ZK5_FIELD(postEffectWaveLocal_amplitude);
  ZK5_FIELD(postEffectWaveLocal_cycles1);
  ZK5_FIELD(postEffectWaveLocal_cycles2);
  ZK5_FIELD(postEffectWaveLocal_intensityTL.x);
  ZK5_FIELD(postEffectWaveLocal_intensityTL.y);
  ZK5_FIELD(postEffectWaveLocal_intensityTR.x);
  ZK5_FIELD(postEffectWaveLocal_intensityTR.y);
  ZK5_FIELD(postEffectWaveLocal_intensityBL.x);
  ZK5_FIELD(postEffectWaveLocal_intensityBL.y);
  ZK5_FIELD(postEffectWaveLocal_intensityBR.x);
  ZK5_FIELD(postEffectWaveLocal_intensityBR.y);
  ZK5_FIELD(postEffectRippleLocal_bEnable);
  ZK5_FIELD(postEffectRippleLocal_timeFactor);
  ZK5_FIELD(postEffectRippleLocal_center);
  ZK5_FIELD(postEffectRippleLocal_phase);
  ZK5_FIELD(postEffectRippleLocal_amplitude);
  ZK5_FIELD(postEffectRippleLocal_waveLength);
  ZK5_FIELD(postEffectRippleLocal_decayDistance);
  ZK5_FIELD(postEffectRippleLocal_bPositiveOnly);
  ZK5_FIELD(thicknessOffCenter_bEnable);
  ZK5_FIELD(thicknessOffCenter_factor);
  ZK5_FIELD(thicknessBulge_bEnable);
  ZK5_FIELD(thicknessBulge_leftValue);
  ZK5_FIELD(thicknessBulge_rightValue);
  ZK5_FIELD(thicknessBulge_sineAmplitude);
  ZK5_FIELD(deformBezierAlignment);
#undef ZK5_FIELD
  return out;
}
