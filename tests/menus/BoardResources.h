#pragma once
// A resource manager of the test's own in place of the engine's while it
// lives, so that a picture board lists exactly the skins a test registers:
// the skins of the engine's manager under new names, or flat skins of a
// given size made here (and deleted with it).

#include <memory>
#include <vector>

#include "base/Owned.h"
#include "base/UString.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"

namespace menutest {

class BoardResources {
 public:
  BoardResources() {
    own = new ResourceManager();
    qel->pResourceManager.swap(own);
  }
  ~BoardResources() { qel->pResourceManager.swap(own); }
  BoardResources(const BoardResources&) = delete;
  BoardResources& operator=(const BoardResources&) = delete;

  // The engine's resource of that name.
  QelBase* engineResource(const UString& name) const { return own->find(true, name); }
  // A skin w x h with its origin at its centre, registered under the name.
  Skin* flatSkin(const UString& name, float w, float h) {
    auto skin = std::make_unique<Quad>();
    skin->width = w;
    skin->height = h;
    qel->pResourceManager->addResource(skin.get(), name);
    skins.push_back(std::move(skin));
    return skins.back().get();
  }
  void add(QelBase* resource, const UString& name) { qel->pResourceManager->addResource(resource, name); }

 private:
  // The engine's manager while the test's is in use.
  Owned<ResourceManager> own;
  std::vector<std::unique_ptr<Quad>> skins;
};

}  // namespace menutest
