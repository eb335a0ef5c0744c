#pragma once
// The backends of a headless run (see common/Backends.h).

namespace plat {

class Backends;

Backends& nullBackends();

} // namespace plat
