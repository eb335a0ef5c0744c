/*
 * Reports failure, with both outputs untouched, unless the application window's width and height
 * are positive.
 */
#include "null/NullPresenter.h"

#include "plat/App.h"

namespace plat {

bool NullPresenter::windowSize(uint32_t& width, uint32_t& height) {
  int32_t w = 0, h = 0;
  appWindowClientSize(w, h);
  if (w <= 0 || h <= 0) return false;
  width = uint32_t(w);
  height = uint32_t(h);
  return true;
}

} // namespace plat
