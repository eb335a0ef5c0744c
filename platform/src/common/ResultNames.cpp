// The one table of result-code names: each code the layer declares is named
// through its own constant, the other codes of the same spaces by value.

#include "plat/ResultNames.h"

#include "plat/Audio.h"
#include "plat/Gfx.h"
#include "plat/Input.h"

namespace plat {

namespace {

// One row of a table. The names are string literals, so the pointers handed out by the lookups
// stay valid for the whole run and are not freed by the caller.
struct CodeName {
  int32_t code;
  const char* name;
};

// Lets a code be written in its usual unsigned hexadecimal form and stored as the signed number
// that callers hold: 0x80004005 becomes -2147467259. The explicit cast is needed because braces
// refuse a narrowing conversion.
constexpr int32_t hresult(uint32_t value) { return int32_t(value); }

// Order does not matter to the lookup. A code must be negative as a signed number to be found,
// since hresultName turns the others away before searching. A code that two interfaces share gets
// a single row here, because a second one would stop the build.
constexpr CodeName kResultNames[] = {
    {GFXERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
    {GFXERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT"},
    {GFXERR_UNSUPPORTEDCOLOROPERATION, "D3DERR_UNSUPPORTEDCOLOROPERATION"},
    {GFXERR_UNSUPPORTEDCOLORARG, "D3DERR_UNSUPPORTEDCOLORARG"},
    {GFXERR_UNSUPPORTEDALPHAOPERATION, "D3DERR_UNSUPPORTEDALPHAOPERATION"},
    {GFXERR_UNSUPPORTEDALPHAARG, "D3DERR_UNSUPPORTEDALPHAARG"},
    {hresult(0x8876081D), "D3DERR_TOOMANYOPERATIONS"},
    {hresult(0x8876081E), "D3DERR_CONFLICTINGTEXTUREFILTER"},
    {hresult(0x8876081F), "D3DERR_UNSUPPORTEDFACTORVALUE"},
    {GFXERR_CONFLICTINGRENDERSTATE, "D3DERR_CONFLICTINGRENDERSTATE"},
    {GFXERR_UNSUPPORTEDTEXTUREFILTER, "D3DERR_UNSUPPORTEDTEXTUREFILTER"},
    {hresult(0x88760826), "D3DERR_CONFLICTINGTEXTUREPALETTE"},
    {hresult(0x88760827), "D3DERR_DRIVERINTERNALERROR"},
    {hresult(0x88760866), "D3DERR_NOTFOUND"},
    {hresult(0x88760867), "D3DERR_MOREDATA"},
    {GFXERR_DEVICELOST, "D3DERR_DEVICELOST"},
    {GFXERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
    {GFXERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
    {hresult(0x8876086B), "D3DERR_INVALIDDEVICE"},
    {GFXERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
    {hresult(0x8876086D), "D3DERR_DRIVERINVALIDCALL"},
    {hresult(0x88760B59), "D3DXERR_INVALIDDATA"},
    {hresult(0x8000000A), "E_PENDING"},
    {hresult(0x80004001), "E_NOTIMPL"},
    {hresult(0x80004002), "E_NOINTERFACE"},
    {hresult(0x80004003), "E_POINTER"},
    {hresult(0x80004004), "E_ABORT"},
    {hresult(0x80004005), "E_FAIL"},
    {hresult(0x8000FFFF), "E_UNEXPECTED"},
    // The input devices' "other application has priority" shares this code.
    {InputResult::OtherAppHasPrio, "E_ACCESSDENIED"},
    {hresult(0x80070006), "E_HANDLE"},
    {GFXERR_OUTOFMEMORY, "E_OUTOFMEMORY"},
    // The input devices' "invalid parameter" shares this code.
    {InputResult::InvalidParam, "E_INVALIDARG"},
    {InputResult::DeviceNotReg, "DIERR_DEVICENOTREG"},
    {InputResult::NotAcquired, "DIERR_NOTACQUIRED"},
    {hresult(0x80070015), "DIERR_NOTINITIALIZED"},
    {InputResult::InputLost, "DIERR_INPUTLOST"},
    {hresult(0x80070077), "DIERR_BADDRIVERVER"},
    {hresult(0x800700AA), "DIERR_ACQUIRED"},
    {hresult(0x8007047E), "DIERR_OLDDIRECTINPUTVERSION"},
    {hresult(0x80070481), "DIERR_BETADIRECTINPUTVERSION"},
};

// Kept apart from the result codes because the audio errors are a number space of their own: the
// same number may stand in both tables with different meanings. Success has a row here too, unlike
// in the table above.
constexpr CodeName kAudioErrorNames[] = {
    {AudioError::Ok, "BASS_OK"},
    {AudioError::Mem, "BASS_ERROR_MEM"},
    {AudioError::FileOpen, "BASS_ERROR_FILEOPEN"},
    {AudioError::Driver, "BASS_ERROR_DRIVER"},
    {AudioError::BufLost, "BASS_ERROR_BUFLOST"},
    {AudioError::Handle, "BASS_ERROR_HANDLE"},
    {AudioError::Format, "BASS_ERROR_FORMAT"},
    {AudioError::Position, "BASS_ERROR_POSITION"},
    {AudioError::Init, "BASS_ERROR_INIT"},
    {AudioError::Start, "BASS_ERROR_START"},
    {AudioError::Already, "BASS_ERROR_ALREADY"},
    {AudioError::NoChan, "BASS_ERROR_NOCHAN"},
    {AudioError::IllType, "BASS_ERROR_ILLTYPE"},
    {AudioError::IllParam, "BASS_ERROR_ILLPARAM"},
    {AudioError::No3D, "BASS_ERROR_NO3D"},
    {AudioError::NoEax, "BASS_ERROR_NOEAX"},
    {AudioError::Device, "BASS_ERROR_DEVICE"},
    {AudioError::NoPlay, "BASS_ERROR_NOPLAY"},
    {AudioError::Freq, "BASS_ERROR_FREQ"},
    {AudioError::NotFile, "BASS_ERROR_NOTFILE"},
    {AudioError::NoHw, "BASS_ERROR_NOHW"},
    {AudioError::Empty, "BASS_ERROR_EMPTY"},
    {AudioError::NoNet, "BASS_ERROR_NONET"},
    {AudioError::Create, "BASS_ERROR_CREATE"},
    {AudioError::NoFx, "BASS_ERROR_NOFX"},
    {AudioError::NotAvail, "BASS_ERROR_NOTAVAIL"},
    {AudioError::Decode, "BASS_ERROR_DECODE"},
    {AudioError::Dx, "BASS_ERROR_DX"},
    {AudioError::Timeout, "BASS_ERROR_TIMEOUT"},
    {AudioError::FileForm, "BASS_ERROR_FILEFORM"},
    {AudioError::Speaker, "BASS_ERROR_SPEAKER"},
    {AudioError::Version, "BASS_ERROR_VERSION"},
    {AudioError::Codec, "BASS_ERROR_CODEC"},
    {AudioError::Ended, "BASS_ERROR_ENDED"},
    {AudioError::Busy, "BASS_ERROR_BUSY"},
    {AudioError::Unknown, "BASS_ERROR_UNKNOWN"},
};

// Runs at compile time for the assertions below. Taking the array by reference keeps its length N,
// so a new row is checked without a count to update.
template <size_t N>
constexpr bool distinctCodes(const CodeName (&table)[N]) {
  // The inner loop starts after i, so each pair is compared once and no row with itself: the 36
  // audio rows take 630 comparisons. Only codes are compared; two codes with the same name would
  // pass.
  for (size_t i = 0; i < N; ++i)
    for (size_t j = i + 1; j < N; ++j)
      if (table[i].code == table[j].code) return false;
  return true;
}
// Without this, a repeated code would compile and its later row would never be found, as the
// search stops at the first match.
static_assert(distinctCodes(kResultNames), "each result code has one name");
static_assert(distinctCodes(kAudioErrorNames), "each audio error code has one name");

// A plain search from the front, which needs no sorting. Since the codes are distinct, the first
// match is the only one; an unknown code gives null, which the caller must be ready for.
template <size_t N>
const char* find(const CodeName (&table)[N], int32_t code) {
  for (const CodeName& entry : table)
    if (entry.code == code) return entry.name;
  return nullptr;
}

} // namespace

// Zero and positive results count as success and give null without a search, so null means either
// success or an unlisted failure. For example 0 gives null and 0x80004005 gives "E_FAIL".
const char* hresultName(int32_t result) { return result >= 0 ? nullptr : find(kResultNames, result); }

// There is no test of the sign here: AudioError::Ok has a row and gives "BASS_OK", so null means
// only that the code is unlisted.
const char* audioErrorName(int32_t code) { return find(kAudioErrorNames, code); }

} // namespace plat
