/*
 * Starts as null, so detail() answers 1 instead of calling through it.
 */
#include "fx/EffectHooks.h"

EffectHooks::DetailFunction EffectHooks::detailSetting = nullptr;
