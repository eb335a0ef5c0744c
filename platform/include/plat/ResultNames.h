#pragma once
// The logged names of the result codes that the layer's services return: the
// drawing device's, the input devices' and the system's (HRESULT values) and
// the audio service's error codes. The socket error codes have theirs in
// plat/Sockets.h (wsaErrorName).

#include <cstdint>

namespace plat {

// "D3DERR_DEVICELOST", "E_FAIL", "DIERR_INPUTLOST"; nullptr for a failure code
// without a name and for every success code (0 or more).
const char* hresultName(int32_t result);

// "BASS_OK", "BASS_ERROR_HANDLE"; nullptr for a code without a name.
const char* audioErrorName(int32_t code);

} // namespace plat
