#pragma once
// Where the server had an object when it decided an event about it in the
// middle of its frame (a shot's kill, a crash): a client's copy takes the
// event's call before its own step of the frame, while the server may have
// found the event after that step. For the body of the call the client's
// copy stands where the call says, so that what the event makes at the
// object's place starts where it started on the server; afterwards the copy
// goes back to its own place, unless the body moved it or it is gone. Off a
// client, and for no object, nothing changes.

#include "base/V3.h"
#include "object/TargetLink.h"

class GameObject;

class DecidedPlace {
 public:
  // What a call carries of an object's place.
  struct Pose {
    float x = 0.0f;
    float y = 0.0f;
    float rotationZ = 0.0f;
  };
  // The object's position x and y and rotation z; zeros for none.
  static Pose of(const GameObject* object);
  // True when the three carried values are finite numbers.
  static bool isFinite(float x, float y, float rotationZ);

  // Places the object at (x, y), turned by rotationZ, on a client.
  DecidedPlace(GameObject* object, float x, float y, float rotationZ);
  // Puts it back.
  ~DecidedPlace();
  DecidedPlace(const DecidedPlace&) = delete;
  DecidedPlace& operator=(const DecidedPlace&) = delete;

 private:
  TargetLink placed;
  V3 ownPosition;
  V3 ownRotation;
  V3 decidedPosition;
  float decidedRotation = 0.0f;
};
