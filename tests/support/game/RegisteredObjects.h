#pragma once
// Objects that a test makes on the server of a session and registers there,
// so that the calls it sends can name them, without putting them into the
// world: unregistered and deleted when this goes (before the harness). A
// target's sphere is registered with its target and goes with it.

#include <type_traits>
#include <utility>
#include <vector>

#include "support/game/BulletTarget.h"
#include "world/HitSphere.h"

class GameSessionHarness;
class QelBase;

class RegisteredObjects {
 public:
  explicit RegisteredObjects(GameSessionHarness& harness) : h(harness) {}
  ~RegisteredObjects();
  RegisteredObjects(const RegisteredObjects&) = delete;
  RegisteredObjects& operator=(const RegisteredObjects&) = delete;

  template <class T, class... A>
  T& make(A&&... args) {
    T* o = new T(std::forward<A>(args)...);
    add(o, false);
    if constexpr (std::is_base_of_v<BulletTarget, T>) add(o->sphere, true);
    return *o;
  }

 private:
  void add(QelBase* o, bool bOwnedByOther);
  GameSessionHarness& h;
  // With whether another of them deletes it.
  std::vector<std::pair<QelBase*, bool>> objects;
};
