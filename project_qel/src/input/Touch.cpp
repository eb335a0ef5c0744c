#include "input/Touch.h"

namespace {
uint32_t g_nextSerial = 0;
}

Touch::Touch() : serial(g_nextSerial++) {}
