#pragma once

// Numbers as the learner's locale writes them, for the texts that follow it.

namespace plat {

// The decimal separator of the environment's locale (LC_NUMERIC and the like); "." when the
// locale is unknown or its separator is no single byte.
char LocaleDecimalSeparator();

}  // namespace plat
