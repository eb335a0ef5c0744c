/*
 * Builds one input record from a send time and commanded position.
 */
#include "world/InputSample.h"

InputSample::InputSample(double sentTime, const V3& sentPosition) : time(sentTime), position(sentPosition) {}
