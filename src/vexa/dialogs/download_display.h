#pragma once

// What the download form shows at a refresh, from the byte counts and the estimator. Rounding
// is to the nearest integer, halves to even; the percent stays within 0 to 100 even when more
// arrives than the server announced.

#include <cstdint>
#include <optional>
#include <string>

#include "vexa/dialogs/download_estimator.h"

namespace vx {

struct TVxDownloadDisplay {
  std::optional<std::string> status;  // nothing: the status line keeps its text
  int percent = 0;                    // the progress bar
  std::string timeLeft;               // "" while there is no estimate
  std::string rate;                   // "" while there is no rate
};

// received and total are byte counts (total 0: not announced).
TVxDownloadDisplay DownloadDisplay(int64_t received, int64_t total,
                                   const TVxDownloadEstimator& estimator);

}  // namespace vx
