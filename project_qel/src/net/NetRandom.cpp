/*
 * Generates the shared random numbers: next walks through a block of 624 state words and rebuilds
 * the block when it is used up, while getI and getF bring its words into a range. Those two first
 * require that the running code executes on both sides, then report their result to the role's
 * trace recorder if there is one; next does neither.
 */
#include "net/NetRandom.h"

#include <cmath>

#include "base/ErrorManager.h"
#include "net/NetRole.h"
#include "object/EngineHooks.h"
#include "object/RoleRecorder.h"

namespace {
constexpr int32_t M = 397;
constexpr uint32_t MATRIX_A = 0x9908B0DFu;
constexpr uint32_t UPPER_MASK = 0x80000000u;
constexpr uint32_t LOWER_MASK = 0x7FFFFFFFu;

void requireBothSides(const char* prettyFunction) {
  const NetRole* role = THEROLE;
  if (!role || !(role->bExecutesOnServer && role->bExecutesOnClient))
    ErrorManager::failedStatement("THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient", prettyFunction,
                                  __FILE__, __LINE__);
}
void record(bool bFloat, double argument, double result) {
  if (THEROLE->traceRecorder) THEROLE->traceRecorder->onDraw(bFloat, argument, result);
}
} // namespace

void NetRandom::seed(uint32_t s) {
  state[0] = s;
  for (int32_t i = 1; i < N; ++i) state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + uint32_t(i);
  // Marks the block as used up, so the first next builds it before handing out a word.
  index = N;
}

uint32_t NetRandom::next() {
  if (index < 0 || index >= N) {
    // Unseeded, or a restored record whose index cannot be right.
    if (index != N) seed(DEFAULT_SEED);
    // Works in place: from k = 227 on, (k + M) % N names a word already renewed in this pass.
    for (int32_t k = 0; k < N; ++k) {
      const uint32_t y = (state[k] & UPPER_MASK) | (state[(k + 1) % N] & LOWER_MASK);
      state[k] = state[(k + M) % N] ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
    }
    index = 0;
  }
  uint32_t y = state[index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

uint32_t NetRandom::getI(uint32_t n) {
  requireBothSides(QEL_FUNCTION);
  const uint32_t result = n == 0 ? 0 : next() % n;
  record(false, double(n), double(result));
  return result;
}

float NetRandom::getF(float max) {
  requireBothSides(QEL_FUNCTION);
  // The largest word scales to max itself, which fmod folds back to 0.
  const float result =
      max == 0.0f ? 0.0f : float(std::fmod(double(next()) * double(max) / 4294967295.0, double(max)));
  record(true, double(max), double(result));
  return result;
}
