#pragma once
// A ride on an animated path at an offset from its moving phase: every frame
// the point and heading there. Without a path (a peer's unusable command)
// the pose stays as it is.

#include "object/TargetLink.h"
#include "nav/NavCommand.h"

class AnimatedPathInterface;

class NavFollowPath : public NavCommand {
  QEL_DECLARE_CLASS(NavFollowPath)

 public:
  NavFollowPath();
  ~NavFollowPath() override;

  void update(double time, double delta) override;
  // A strip along the whole path (a display only).
  void render() override;
  // The command's state, then the path reference (an object that is no
  // animated path puts the packet into its error state) and offset as a
  // 16-bit float.
  void netSerializeState(Packet& packet) override;
  // A path reference that is no animated path is taken as none.
  void local_setup(QelBase* path, float newOffset);
  // Sends the call that every side runs.
  void setup(QelBase* path, float newOffset);

  AnimatedPathInterface* getAnimatedPath() const;

  TargetLink animatedPath;
  float offset = 0.0f;
};
