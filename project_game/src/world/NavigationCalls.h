#pragma once
// The remote calls of the navigators, their commands, the enemies' set-up and
// the level paths' segments, for the sources that send or run them; the
// call classes need their targets complete.

#include "world/BezierSegment.h"
#include "world/Enemy.h"
#include "world/NavCommand.h"
#include "world/NavPoint.h"
#include "world/Navigator.h"

// The body of the segment's set-up call, which checks the classes of what it
// is given.
void local_BezierSegment_setVertices(BezierSegment* target, QelBase* path, QelBase* first, QelBase* second);

#include "rpc/NavigationRPCTable.h"
