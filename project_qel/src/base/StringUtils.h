#pragma once
// Free functions over UString and UTF-8 byte strings.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/UString.h"

class DataBuffer;

// Replaces every occurrence of pattern (never empty) left to right; text that a
// replacement inserted is not searched again.
void replaceAll(UString& text, const UString& pattern, const UString& replacement);
// a to z become A to Z; every other unit stays.
void toUpper(UString& text);
// A to Z become a to z; every other unit stays.
void toLower(UString& text);
// Removes space, tab, carriage return and line feed from both ends.
void trim(UString& text);
// The part after the last backslash or slash; the whole path when it holds neither.
UString fileNameOf(const UString& path);
// Lines split at line feeds; one carriage return before a line feed is dropped.
std::vector<UString> split(const UString& text);
// Leading number as with "%lf" and "%d"; 0 when no number begins the text.
double parseDouble(const UString& text);
int32_t parseInt(const UString& text);
// One scan of a leading number after white space, as "%d", "%x", "%f" and "%lf"
// read it: true and the value stored when a number converted, else false and
// the value left alone. Integers beyond the type's range give its nearest end
// (for "%x", beyond 32 bits: 0xFFFFFFFF); "%x" takes an optional sign and "0x".
// Floating numbers are decimal; one outside the type's range does not convert.
bool scanInt(const UString& text, int32_t* value);
bool scanHex(const UString& text, uint32_t* value);
bool scanFloat(const UString& text, float* value);
bool scanDouble(const UString& text, double* value);
// UTF-8 conversion. A surrogate pair is one character of four bytes; a lone
// surrogate half is written as U+FFFD. Reading takes well-formed UTF-8: every
// broken sequence (a stray or missing continuation byte, an overlong form, an
// encoded lone surrogate half, a code point beyond U+10FFFF, a sequence cut
// short by the end) becomes one U+FFFD, and a character beyond U+FFFF becomes
// a pair. A pair stored as two three-byte halves is read as the pair. A zero
// byte is a U+0000 unit.
UString fromUtf8(const ByteString& bytes);
UString fromUtf8(const uint8_t* data, size_t size);
ByteString toUtf8(const UString& text);
// The number of units of the text's first maxUnits units that end on a
// character boundary: one less where the cut would split a surrogate pair.
size_t wholeCharactersIn(const UString& text, size_t maxUnits);
// The text up to its first U+0000 unit.
UString cutAtNul(const UString& text);
// The text without any U+001E, the marker that starts colour markup in shown
// texts. Texts from outside (peers' names, refusal, server and chat texts) go
// through it before they are put into a shown text, so that they can neither
// colour nor break the text around them.
UString stripColourMarkers(const UString& text);
// Writes the UTF-8 form of the text's leading whole characters that fit in
// 255, 31 or 15 bytes (a surrogate pair is never split), and a terminating
// zero byte, into the field; the bytes after it keep what the field held.
void copyToChar256(char (&field)[256], const UString& text);
void copyToChar32(char (&field)[32], const UString& text);
void copyToChar16(char (&field)[16], const UString& text);
// Reads a zero-terminated UTF-8 field as fromUtf8 reads; a field without zero
// byte is read whole.
UString fromCharField(const char* field, size_t size);
// The colour between from (t = 0) and to (t = 1), channel by channel, truncated.
UColor lerpColour(UColor from, UColor to, float t);
// Text of a reply or file read whole: UTF-8 (with or without byte-order mark)
// or UTF-16 little-endian behind FF FE, cut at its first U+0000.
UString decodeReplyText(const uint8_t* data, size_t size);
UString decodeReplyText(const DataBuffer& buffer);
