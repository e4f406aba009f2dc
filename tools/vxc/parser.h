#pragma once

// A plain recursive-descent parser: one function per rule of the grammar in docs/language.md.
// It stops at the first error, naming the place and what was expected there.

#include <vector>

#include "ast.h"
#include "source.h"

namespace vxc {

ModuleAst Parse(const SourceSet& sources, int file);

}  // namespace vxc
