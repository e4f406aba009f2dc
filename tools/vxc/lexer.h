#pragma once

// Splits one source file into tokens. Source text is 8-bit Windows-1252: every byte of a string
// literal other than the escapes stands for itself.
//
// Literals: decimal integers and "$" followed by hexadecimal digits (up to 32 bits); strings in
// double quotes with the escapes \r \n \t \" \\ \xNN (NN not 00, since literals end at a NUL
// byte in the image). Comments: // to the end of the line and /* ... */.

#include <vector>

#include "source.h"
#include "token.h"

namespace vxc {

// The tokens of the file, ending with one End token.
std::vector<Token> Tokenize(const SourceSet& sources, int file);

}  // namespace vxc
