#include "vexa/objects/framework/shift_state.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct ShiftCase {
  const char* name;
  plat::ShiftState state;
  int32_t value;
};

class ShiftStateTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftStateTest, AddsTheFlagValues) { EXPECT_EQ(ShiftStateToInt(GetParam().state), GetParam().value); }

// Takes a pointer to member, so a row names its flag and leaves the others at their defaults,
// which the "None" row expects to count as 0.
plat::ShiftState Only(bool plat::ShiftState::*flag) {
  plat::ShiftState state;
  state.*flag = true;
  return state;
}

// In ShiftLeftDouble the first, fourth and seventh members are set: 1 + 8 + 64 = 73. The braces
// fill by position, so reordering the struct's members would change this row.
INSTANTIATE_TEST_SUITE_P(
    ShiftStateToInt, ShiftStateTest,
    ::testing::Values(ShiftCase{"None", {}, 0}, ShiftCase{"Shift", Only(&plat::ShiftState::shift), 1},
                      ShiftCase{"Alt", Only(&plat::ShiftState::alt), 2},
                      ShiftCase{"Ctrl", Only(&plat::ShiftState::ctrl), 4},
                      ShiftCase{"Left", Only(&plat::ShiftState::left), 8},
                      ShiftCase{"Right", Only(&plat::ShiftState::right), 16},
                      ShiftCase{"Middle", Only(&plat::ShiftState::middle), 32},
                      ShiftCase{"Double", Only(&plat::ShiftState::doubleClick), 64},
                      ShiftCase{"ShiftLeftDouble", {true, false, false, true, false, false, true}, 73},
                      ShiftCase{"All", {true, true, true, true, true, true, true}, 127}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
