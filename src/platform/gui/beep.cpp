#include "platform/gui/beep.h"

#include <QApplication>
#include <utility>

namespace plat {
namespace {

std::function<void()>& TestBeep() {
  static std::function<void()> beep;
  return beep;
}

}  // namespace

void ExclamationBeep() {
  if (TestBeep()) {
    TestBeep()();
    return;
  }
  QApplication::beep();
}

void SetExclamationBeepForTesting(std::function<void()> beep) { TestBeep() = std::move(beep); }

}  // namespace plat
