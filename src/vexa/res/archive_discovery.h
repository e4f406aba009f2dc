#pragma once

// Discovery of the course's archive set beside the program: a base part named like the program
// with the extension ".vxa" and patch parts ".x01" to ".x99" (".x00" does not count), as ARK2
// files, or, when the program lies in a folder whose name ends in ".img", as directories beside
// that folder. Names are matched without regard to case; paths keep the case they have on disk.

#include <memory>
#include <string_view>

#include "platform/dialogs/dialogs.h"
#include "vexa/res/multi_vxa.h"

namespace vx {

// The question when both kinds are present; the first button means directories, the second files.
inline constexpr std::string_view kArchiveKindQuestion = "Use .vxa-directories or .vxa-files?\r\n";
inline constexpr std::string_view kArchiveKindCaption = "Confirm";
inline constexpr std::string_view kArchiveKindButtons = "&Directories|&Files";

// The set for the program at programPath, asking through dialogs when both kinds are present.
// An archive that cannot be opened or read raises its error (nothing of the set remains). With
// no parts, or no answer to the question, the set is empty.
std::unique_ptr<TVxMultiVxa> CreateArchiveSet(std::string_view programPath, plat::Dialogs& dialogs);

// The set for this program, asking through the installed dialogs.
std::unique_ptr<TVxMultiVxa> CreateArchiveSet();

}  // namespace vx
