#pragma once
// The MD5 message digest (RFC 1321): 16 bytes, little-endian output.

#include <cstdint>

struct MD5Context {
  uint32_t count[2];   // message length in bits, low word first
  uint32_t state[4];
  uint8_t buffer[64];
};

void md5Init(MD5Context& context);
void md5Update(MD5Context& context, const uint8_t* data, uint32_t length);
// Pads the message, writes the digest and clears the context.
void md5Final(uint8_t (&digest)[16], MD5Context& context);
// Compresses one 64-byte block into the state.
void md5Transform(uint32_t (&state)[4], const uint8_t* block);

void md5(uint8_t (&digest)[16], const void* data, uint32_t length);
// The digest of the value's four bytes (little-endian) followed by the data.
void md5OfBuffer(uint8_t (&digest)[16], uint32_t value, const void* data, uint32_t length);
bool md5Equal(const uint8_t* a, const uint8_t* b);
