#pragma once

// Integers and length-prefixed strings of the program's own binary files, little-endian on every
// host. A length-prefixed string is a signed 32-bit length L followed by L bytes of 8-bit text
// without a terminator; L of 0 or below reads as the empty text.

#include <cstdint>
#include <string>
#include <string_view>

#include "ka/base/stream.h"

namespace ka {

// Raises EReadError when fewer than 4 bytes are left.
int32_t ReadStreamInt(Stream& stream);
void WriteStreamInt(Stream& stream, int32_t value);

// Raises EReadError, and returns nothing, when the stream ends before the string does. The
// length is checked against the bytes left before anything is allocated, so a damaged length
// costs no memory.
std::string ReadStreamString(Stream& stream);

// Raises EWriteError for a text too long for its 32-bit length.
void WriteStreamString(Stream& stream, std::string_view text);

}  // namespace ka
