/*
 * Defines one static ClassInfo, constructed with the manager from linkProbeManager().
 */
#include "support/LinkProbe.h"

#include "core/ClassInfo.h"

namespace {

ClassInfo probe(0x4c696e6bu, u"LinkProbe", &probe, nullptr, &linkProbeManager());

} // namespace
