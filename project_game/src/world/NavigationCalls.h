#pragma once
// The remote calls of the navigators, their commands, the enemies' set-up and
// the level paths' segments, for the sources that send or run them; the
// call classes need their targets complete.

#include "world/BezierSegment.h"
#include "world/Enemy.h"
#include "world/NavAttack.h"
#include "world/NavCommand.h"
#include "world/NavDelay.h"
#include "world/NavFollowPath.h"
#include "world/NavFollowPathBetween.h"
#include "world/NavFollowPathRanged.h"
#include "world/NavGlueToGrid.h"
#include "world/NavGoto.h"
#include "world/NavGotoBezier.h"
#include "world/NavGotoBezierAnchored.h"
#include "world/NavGotoBezierForward.h"
#include "world/NavGotoBezierGlued.h"
#include "world/NavGotoBezierOscillate.h"
#include "world/NavGotoBezierSqueeze.h"
#include "world/NavGotoCurve.h"
#include "world/NavGotoPoint.h"
#include "world/NavKill.h"
#include "world/NavMoveLinear.h"
#include "world/NavOrientation.h"
#include "world/NavOscillate.h"
#include "world/NavPoint.h"
#include "world/NavRotate.h"
#include "world/NavScreenPoint.h"
#include "world/Navigator.h"

// The body of the segment's set-up call, which checks the classes of what it
// is given.
void local_BezierSegment_setVertices(BezierSegment* target, QelBase* path, QelBase* first, QelBase* second);
// The body of the commands' own start call classes (nothing sends them; a
// peer's is run as the command's start): a start target that is no enemy
// makes the call unacceptable.
void local_NavCommand_startByCall(NavCommand* target, V3 startPosition, float startHeading, QelBase* startTarget);

#include "rpc/NavigationRPCTable.h"
