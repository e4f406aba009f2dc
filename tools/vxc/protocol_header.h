#pragma once

// Writes the protocol declarations as a C++ header for the engine: the message numbers of every
// class, the shape of every message (the cells its handler pops and pushes, whether it returns),
// the cells each callback kind receives and the protocol's constants.

#include <string>

#include "checker.h"

namespace vxc {

std::string WriteProtocolHeader(const CheckedProgram& program);

}  // namespace vxc
