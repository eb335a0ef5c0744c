/*
 * Hands a file-local ClassInfo the probe's own manager during static initialisation.
 */
#include "support/object/LinkProbe.h"

#include "base/ClassInfo.h"

namespace {

ClassInfo probe(0x4c696e6bu, u"LinkProbe", &probe, nullptr, &linkProbeManager());

} // namespace
