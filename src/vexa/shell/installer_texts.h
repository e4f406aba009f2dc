#pragma once

// The installer's 25 replaceable texts as the program starts with them. "vexa.cfg" replaces
// text NN by the value of its key "setText01_NN" (TVxConfig). "\n" in a text is the two
// characters backslash and n, which the installer turns into a line break when it uses the
// text; "%s" and "%d" are its place-holders.

#include <array>
#include <string>
#include <string_view>

namespace vx {

inline constexpr int kInstallerTextCount = 25;

inline constexpr std::array<std::string_view, kInstallerTextCount> kInstallerTextDefaults = {
    "No install location(s) specified in ini-file; cannot install.",
    "This part of %s is currently NOT installed.\\n\\nWould you like to install it now (requires "
    "Internet connection)?",
    "Confirmation",
    "Installation can be done automatically (recommended) or manually.\\n\\nWhich install method "
    "to "
    "use?",
    "Automatic|Manual|Cancel",
    "After you have completed the manual installation, click OK to continue.",
    "Could not create a required temporary file to directory \"%s\".",
    "Starting download...",
    "Downloading (%d%% complete)...",
    "Downloading (%d KB copied)...",
    "Estimated time left:",
    "%d min %d sec (%d of %d KB copied)",
    "Transfer rate:",
    "%0.2f KB/sec",
    "Cancel",
    "Are you sure you want to cancel the download?",
    "Download from %s location \"%s\" failed.\\n\\nStatus Code = %d\\nReason = %s",
    "primary",
    "secondary",
    "Attempt to download from secondary location?",
    "Installing, please wait...",
    "Installation complete. This part of %s is now available.",
    "The file downloaded from location \"%s\" is corrupt.\\n\\nInstallation failed.",
    "Installation cancelled.",
    "Installation failed.",
};

// The configuration key of text number (1 to 25): "setText01_" and two digits.
std::string InstallerTextKey(int number);

}  // namespace vx
