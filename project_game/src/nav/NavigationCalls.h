#pragma once
// The remote calls of the navigators and their commands, for the sources that
// send or run them; the call classes need their targets complete.

#include "nav/NavAttack.h"
#include "nav/NavCommand.h"
#include "nav/NavDelay.h"
#include "nav/NavFollowPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavFollowPathRanged.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGoto.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoBezierAnchored.h"
#include "nav/NavGotoBezierForward.h"
#include "nav/NavGotoBezierGlued.h"
#include "nav/NavGotoBezierOscillate.h"
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavGotoPoint.h"
#include "nav/NavKill.h"
#include "nav/NavMoveLinear.h"
#include "nav/NavOrientation.h"
#include "nav/NavOscillate.h"
#include "nav/NavPoint.h"
#include "nav/NavRotate.h"
#include "nav/NavScreenPoint.h"
#include "nav/Navigator.h"

// The body of the commands' own start call classes (nothing sends them; a
// peer's is run as the command's start): a start target that is no enemy
// makes the call unacceptable.
void local_NavCommand_startByCall(NavCommand* target, V3 startPosition, float startHeading, QelBase* startTarget);

#include "rpc/NavigationRPCTable.h"
