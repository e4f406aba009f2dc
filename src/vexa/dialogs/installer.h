#pragma once

// Installing a missing part of the course: the learner is asked, and the part is downloaded as
// a RAR archive into a temporary file beside the executable and unpacked into the program
// directory (the automatic method), or a manual install location is opened (the manual one).
// Every text comes from the installer's table (installer_text.h). Afterwards the caller
// rebuilds the archive set, whatever the outcome, so that what was unpacked is found at once.
//
// The message loop runs during the download and the unpacking, so other events of the program
// run nested meanwhile; an installation they start then returns at once.

#include <string>
#include <string_view>

class QWidget;

namespace vx {

inline constexpr std::string_view kNoInstallUrlsText =
    "No install URL(s) specified in the script; cannot install.";
inline constexpr std::string_view kFromIniFileMarker = "<fromIniFile>";
// Around installer text 21 in the status box, on each side.
inline constexpr int kInstallingTextPadding = 15;

// The whole dialogue. The main window stays usable throughout and has the focus at the end of
// an automatic installation (nullptr: there is none).
void InstallMissingPart(QWidget* mainWindow, std::string_view productName, std::string_view primary,
                        std::string_view secondary, std::string_view manual);

// Replaces the marker "<fromIniFile>" in each location by its ini value
// ("AutoInstallPrimaryLocation", "AutoInstallSecondaryLocation", "ManualInstallLocation"); a
// location with the marker becomes empty when its value is.
void ResolveIniLocations(std::string& primary, std::string& secondary, std::string& manual);

// Opens the location (a file, program or URL, as a course's file commands do) and waits for the
// learner's OK to installer text 06.
void InstallManually(std::string_view location);

// Downloads the primary URL, or after its failure the secondary one when the learner wants,
// checks what came and unpacks it into the program directory, with the boxes that report each
// outcome. The temporary file is deleted in every case.
void InstallAutomatically(QWidget* mainWindow, std::string_view primary,
                          std::string_view secondary);

}  // namespace vx
