#pragma once
// The settings of a formation grid, with their defaults: its size, headings,
// ring, wave, ripple and thickness profiles and where a strip along a path
// sits. The grid holds them, and so does the level's formation-grid item,
// whose properties carry the same names; the grid copies an item's settings
// by these fields.

#include <cstdint>

#include "base/V3.h"

struct FormationGridSettings {
  // A wave's strength at one corner of the grid, separately across x and y.
  struct Intensity {
    float x = 1.0f;
    float y = 1.0f;
  };

  int32_t knotsX = 0;
  int32_t knotsY = 0;
  float gridWidth = 100.0f;
  float gridHeight = 100.0f;
  bool bColumnMajorHeadings = false;
  bool bInvertHeadings = false;
  bool bRadialGrid = false;
  float radialGridRadiusInner = 10.0f;
  float radialGridRadiusOuter = 100.0f;
  bool postEffectWaveLocal_bEnable = false;
  double postEffectWaveLocal_timeFactor = 1.0;
  float postEffectWaveLocal_phase = 0.0f;
  float postEffectWaveLocal_amplitude = 10.0f;
  float postEffectWaveLocal_cycles1 = 6.2831855f;
  float postEffectWaveLocal_cycles2 = 6.2831855f;
  Intensity postEffectWaveLocal_intensityTL;
  Intensity postEffectWaveLocal_intensityTR;
  Intensity postEffectWaveLocal_intensityBL;
  Intensity postEffectWaveLocal_intensityBR;
  bool postEffectRippleLocal_bEnable = false;
  double postEffectRippleLocal_timeFactor = 1.0;
  V3 postEffectRippleLocal_center;
  float postEffectRippleLocal_phase = 0.0f;
  float postEffectRippleLocal_amplitude = 10.0f;
  float postEffectRippleLocal_waveLength = 100.0f;
  float postEffectRippleLocal_decayDistance = -1.0f;
  bool postEffectRippleLocal_bPositiveOnly = true;
  bool thicknessOffCenter_bEnable = false;
  float thicknessOffCenter_factor = 0.0f;
  bool thicknessBulge_bEnable = false;
  float thicknessBulge_leftValue = 1.0f;
  float thicknessBulge_rightValue = 1.0f;
  float thicknessBulge_sineAmplitude = 0.1f;
  float deformBezierAlignment = 0.5f;
};
