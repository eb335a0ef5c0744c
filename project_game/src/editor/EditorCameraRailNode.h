#pragma once
// A node of a level document's camera rail, as an item of the document: the
// rail's values (see CameraRailNode) that the game rules follow. The level
// numbers its nodes after loading.

#include "object/QelBase.h"
#include "world/CameraRailNode.h"

class EditorCameraRailNode : public QelBase, public CameraRailNode {};
