#pragma once
// Interpolation of 3-vectors along numbered easing curves, cubic Bezier points
// built on them, and unit vectors. The curve numbers are stored in data and
// passed in remote calls: their meaning never changes.

#include "base/V3.h"

// from + (to - from) x f(t) per component, t clamped to [0, 1] first:
//  0, 1 linear; 2 accelerating (t^2); 3 decelerating (1 - (1 - t)^2);
//  4 decelerating sine; 5 accelerating sine; 6 slow at both ends;
//  7 out and back along a sine; 8 out and back straight; 9 out and back parabolic;
//  10-13 linear with a wobble ahead and behind (t + k sin(2 pi t), k = 1, 2, 3, 4
//  times 1/(8 pi)); 14-17 the same wobble the other way round.
// Other types move linearly; no caller relies on that.
V3 ease(V3 from, V3 to, int type, float t);
// The point at t of the cubic Bezier curve from p0 to p1 whose handles are d0
// (outgoing from p0) and d1 (incoming to p1): control points p0, p0 + d0,
// p1 - d1, p1, evaluated by repeated linear interpolation.
V3 evaluateBezier(V3 p0, V3 d0, V3 p1, V3 d1, float t);
// v / |v|; the zero vector for the zero vector.
V3 normalizeVector(V3 v);
