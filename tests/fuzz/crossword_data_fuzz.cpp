// Reads crossword texts from arbitrary bytes and shows what loads. Only the format's own errors
// may escape the reader, and only the size error the view's check; data that passes is shown
// (every cell drawn), its word, cue and state read, and the cursor driven over it by keys and
// typed letters. A cell read or written outside the grid halts, and the halt traps here.

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "cr/crossword_data.h"
#include "cr/crossword_view.h"
#include "ka/assertion.h"
#include "ka/base/memory_stream.h"
#include "ka/internal_check.h"
#include "ka/text_utils.h"
#include "platform/gui/beep.h"

namespace {

// Moves, at most, per input, so that large grids stay quick.
constexpr int kMaxSteps = 64;

bool IsFormatError(const ka::Exception& error) {
  if (dynamic_cast<const ka::EConvertError*>(&error) != nullptr) return true;
  if (error.Message() == cr::kEmphasizeBlackAreaText) return true;
  for (int line : {cr::kGridHasRowsLine, cr::kGridHasWidthLine, cr::kRowHasCellsLine, cr::kRowCellsNotBlankLine,
                   cr::kAreaHasFourPartsLine}) {
    if (error.Message() == ka::AssertionFailureText(cr::kCrDataUnit, line)) return true;
  }
  return false;
}

void Press(QWidget& view, Qt::Key key, const QString& text = {}) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&view, &event);
}

void Drive(cr::TCrCrosswordView& view) {
  view.DrawCells(view.GridRect());
  for (int step = 0; step < kMaxSteps; ++step) {
    Press(view, Qt::Key_A, "a");
    Press(view, step % 3 == 0 ? Qt::Key_Down : Qt::Key_Right);
  }
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
                      Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete}) {
    Press(view, key);
  }
  Press(view, Qt::Key_Underscore, "_");
  view.MoveCrosswordCursor(view.Columns() - 1, view.Rows() - 1, true);
  (void)view.CurrentWord();
  (void)view.CurrentCue();
  (void)view.IsSolved();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: Qt's objects must not go among the exit handlers after the fuzzer's own.
  static QApplication* app = new QApplication(*argc, *argv);
  (void)app;
  ka::SetInternalErrorHandlerForTesting([](std::string_view) { __builtin_trap(); });
  plat::SetExclamationBeepForTesting([] {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cr::TCrCrosswordView& view = *new cr::TCrCrosswordView;
  ka::MemoryStream stream{std::string(reinterpret_cast<const char*>(data), size)};
  auto crossword = std::make_unique<cr::TCrCrosswordData>();
  try {
    crossword->LoadFromStream(stream, [](std::string_view) {});
  } catch (const ka::Exception& error) {
    if (!IsFormatError(error)) __builtin_trap();
    return 0;
  }
  const cr::TCrGrid& grid = crossword->Grid();
  if (grid.Width() < 1 || grid.Height() < 1) __builtin_trap();
  try {
    view.CheckFits(*crossword);
  } catch (const ka::Exception& error) {
    const cr::TCrViewSize size = view.ViewSizeFor(grid.Width(), grid.Height());
    if (error.Message() != cr::CrosswordTooLargeText(size.Width, size.Height)) __builtin_trap();
    return 0;
  }
  view.SetData(std::move(crossword));
  Drive(view);
  return 0;
}
