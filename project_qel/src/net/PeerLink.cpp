/*
 * Holds the out-of-line definition of the interface's virtual destructor.
 */
#include "net/PeerLink.h"

PeerLink::~PeerLink() = default;
