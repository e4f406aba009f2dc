#pragma once

// The installer's texts as the learner sees them, and the product name they speak of. A text is
// the configured one (TVxConfig) with each "\n" (backslash, n) turned into CR LF, except texts
// 11, 13 and 15, which are used as stored, and then filled from its own values by the one
// formatter of replaceable texts (ka/format_text.h): a configured text whose specifiers do not
// fit its values shows them as written, with a line in the debug log.

#include <initializer_list>
#include <string>
#include <string_view>

#include "ka/format_text.h"

namespace vx {

// The numbers of the texts, named for their use.
enum InstallerTextNumber : int {
  kTextNoIniLocations = 1,
  kTextNotInstalledQuestion = 2,
  kTextMethodCaption = 3,
  kTextMethodQuestion = 4,
  kTextMethodButtons = 5,
  kTextManualDone = 6,
  kTextNoTemporaryFile = 7,
  kTextStartingDownload = 8,
  kTextPercentDownloaded = 9,
  kTextKilobytesDownloaded = 10,
  kTextTimeLeftLabel = 11,
  kTextTimeLeft = 12,
  kTextRateLabel = 13,
  kTextRate = 14,
  kTextCancelButton = 15,
  kTextCancelQuestion = 16,
  kTextDownloadFailed = 17,
  kTextPrimaryWord = 18,
  kTextSecondaryWord = 19,
  kTextSecondaryQuestion = 20,
  kTextInstalling = 21,
  kTextInstalled = 22,
  kTextCorrupt = 23,
  kTextCancelled = 24,
  kTextFailed = 25,
};

// Each two-character sequence backslash-n becomes CR LF.
std::string ExpandNewlineEscapes(std::string_view text);

// Text number (1 to 25) of the process's configuration, ready to show.
std::string InstallerText(int number, std::initializer_list<ka::FormatArg> args = {});

// The product name of the running installation, set by each InstallMissingPart: it fills texts
// 02 and 22 and is the caption of the download form and of the status box.
const std::string& InstallerProductName();
void SetInstallerProductName(std::string_view name);

}  // namespace vx
