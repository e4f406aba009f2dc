// vexa_build_stamp FILE: appends the build stamp with the local time of now to a program file
// (the build runs it on the program it has just linked).

#include <cstdio>
#include <exception>

#include "platform/clock/local_time.h"
#include "vexa/shell/build_stamp.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vexa_build_stamp FILE\n");
    return 2;
  }
  try {
    vx::AppendBuildStamp(argv[1], vx::DaysSince1899(plat::LocalNow()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexa_build_stamp: %s\n", error.what());
    return 1;
  }
  return 0;
}
