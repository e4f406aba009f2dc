#pragma once

// Emits the code of every routine of a checked program, then the generated init and final
// routines. It follows the machine's frame convention and makes the String objects of the
// language's str values so that the object protocol's ownership rules hold by construction:
//
// - every str expression yields a new String object (a temp) that its user consumes: passed to a
//   routine or message, stored in a variable, or destroyed;
// - a routine owns the String objects of its str parameters and locals and destroys them before
//   it returns, parameters last first;
// - a str result is a new String object that the caller owns;
// - a str variable that a String message only reads is passed without a copy.

#include <cstdint>
#include <memory>
#include <vector>

#include "checker.h"
#include "emitter.h"

namespace vxc {

struct GeneratedCode {
  Emitter emitter;
  // Every routine with the address of its first instruction, in image order.
  std::vector<std::pair<const RoutineInfo*, int32_t>> routines;
  // Made by the generator: the init and final routines and the cell of the System handle.
  std::unique_ptr<RoutineInfo> init;
  std::unique_ptr<RoutineInfo> final;
  std::unique_ptr<GlobalInfo> systemCell;
  int32_t initAddress = 0;
  int32_t finalAddress = 0;
};

GeneratedCode Generate(const CheckedProgram& program);

}  // namespace vxc
