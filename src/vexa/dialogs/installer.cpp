#include "vexa/dialogs/installer.h"

#include "ka/file_utils.h"
#include "ka/text_utils.h"
#include "platform/dialogs/choice_captions.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/other_windows.h"
#include "platform/ini/ini_file.h"
#include "vexa/core/debug_log.h"
#include "vexa/core/execute_file_spec.h"
#include "vexa/dialogs/download_check.h"
#include "vexa/dialogs/download_with_progress.h"
#include "vexa/dialogs/extract_rar_archive.h"
#include "vexa/dialogs/installer_text.h"
#include "vexa/res/ini_settings.h"

namespace vx {
namespace {

bool gInstalling = false;

enum class Method { Automatic, Manual, None };

void ShowError(std::string_view text) {
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, text);
}
void ShowInformation(std::string_view text) {
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Information, text);
}
bool AskYes(std::string_view text) {
  return plat::CurrentDialogs().AskYesNo(plat::BoxKind::Confirmation, text);
}

void ResolveLocation(std::string& location, std::string_view iniValue) {
  if (location.find(kFromIniFileMarker) == std::string::npos) return;
  location =
      iniValue.empty() ? std::string() : ka::ReplaceAll(location, kFromIniFileMarker, iniValue);
}

Method ChooseMethod(const std::string& primary, const std::string& secondary,
                    const std::string& manual) {
  if (manual.empty()) return Method::Automatic;
  if (primary.empty() && secondary.empty()) return Method::Manual;
  const int choice = plat::CurrentDialogs().ShowChoiceBox(
      InstallerText(kTextMethodQuestion), InstallerText(kTextMethodCaption),
      plat::BoxPosition::OwnerFormCenter, InstallerText(kTextMethodButtons));
  if (choice == plat::kChoiceResultBase + 1) return Method::Automatic;
  if (choice == plat::kChoiceResultBase + 2) return Method::Manual;
  return Method::None;
}

void ReportDownloadFailure(int locationWord, std::string_view url) {
  const TVxDownloadStatus& status = LastDownloadStatus();
  ShowError(InstallerText(kTextDownloadFailed, {InstallerText(locationWord), url, status.statusCode,
                                                status.reasonPhrase}));
}

// Deletes the temporary file when the installation ends, whatever ended it.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() { plat::RemoveFile(path_); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Keeps the status box up while it lives, also when unpacking raises.
class StatusBoxShown {
 public:
  StatusBoxShown() {
    const std::string padding(kInstallingTextPadding, ' ');
    plat::CurrentDialogs().ShowStatusBox(padding + InstallerText(kTextInstalling) + padding,
                                         InstallerProductName());
  }
  ~StatusBoxShown() { plat::CurrentDialogs().HideStatusBox(); }
  StatusBoxShown(const StatusBoxShown&) = delete;
  StatusBoxShown& operator=(const StatusBoxShown&) = delete;
};

// Checks and unpacks the downloaded archive, with its report.
void InstallDownloaded(const TemporaryFile& archive, std::string_view url,
                       const std::string& programDirectory) {
  bool installed = false;
  {
    StatusBoxShown status;
    plat::ProcessMessages();
    const std::string fault = DownloadedArchiveFault(LastDownloadStatus(), archive.Path(),
                                                     plat::IniFile::Load(IniSettings().IniPath()));
    if (fault.empty()) {
      installed = ExtractRarArchive(archive.Path(), programDirectory);
    } else {
      TryWriteDebugLog("The download from \"" + std::string(url) + "\" is not installed: " + fault);
    }
  }
  if (installed) {
    ShowInformation(InstallerText(kTextInstalled, {InstallerProductName()}));
  } else {
    ShowError(InstallerText(kTextCorrupt, {url}));
  }
}

void DownloadAndInstall(const std::string& programDirectory, std::string_view primary,
                        std::string_view secondary) {
  const std::string path = ka::CreateUniqueFile(plat::JoinPath(programDirectory, "~"), ".tmp");
  if (path.empty()) {
    ShowError(InstallerText(kTextNoTemporaryFile, {programDirectory}));
    return;
  }
  const TemporaryFile archive(path);
  std::string_view url = primary;
  int result = DownloadWithProgress(url, archive.Path());
  if (result == kDownloadFailed) {
    ReportDownloadFailure(kTextPrimaryWord, url);
    if (!secondary.empty() && AskYes(InstallerText(kTextSecondaryQuestion))) {
      url = secondary;
      result = DownloadWithProgress(url, archive.Path());
      if (result == kDownloadFailed) ReportDownloadFailure(kTextSecondaryWord, url);
    }
  }
  if (result == kDownloadCancelled) {
    ShowInformation(InstallerText(kTextCancelled));
  } else if (result == kDownloadFailed) {
    ShowInformation(InstallerText(kTextFailed));
  } else {
    InstallDownloaded(archive, url, programDirectory);
  }
}

}  // namespace

void ResolveIniLocations(std::string& primary, std::string& secondary, std::string& manual) {
  ResolveLocation(primary, GetAutoInstallPrimaryLocation());
  ResolveLocation(secondary, GetAutoInstallSecondaryLocation());
  ResolveLocation(manual, GetManualInstallLocation());
}

void InstallManually(std::string_view location) {
  ExecuteFileSpec(location, GetMediaDir());
  ShowInformation(InstallerText(kTextManualDone));
}

void InstallAutomatically(QWidget* mainWindow, std::string_view primary,
                          std::string_view secondary) {
  {
    const plat::OtherWindowsDisabled otherWindows(mainWindow);
    DownloadAndInstall(IniSettings().ProgramDirectory(), primary, secondary);
  }
  plat::ProcessMessages();
  plat::FocusWindow(mainWindow);
}

void InstallMissingPart(QWidget* mainWindow, std::string_view productName, std::string_view primary,
                        std::string_view secondary, std::string_view manual) {
  if (gInstalling) {
    TryWriteDebugLog("An installation was asked for while one runs; it is not started.");
    return;
  }
  gInstalling = true;
  struct Running {
    ~Running() { gInstalling = false; }
  } running;

  if (primary.empty() && secondary.empty() && manual.empty()) {
    ShowError(kNoInstallUrlsText);
    return;
  }
  std::string primaryUrl(primary), secondaryUrl(secondary), manualLocation(manual);
  ResolveIniLocations(primaryUrl, secondaryUrl, manualLocation);
  if (primaryUrl.empty() && secondaryUrl.empty() && manualLocation.empty()) {
    ShowError(InstallerText(kTextNoIniLocations));
    return;
  }
  SetInstallerProductName(productName);
  if (!AskYes(InstallerText(kTextNotInstalledQuestion, {productName}))) return;
  switch (ChooseMethod(primaryUrl, secondaryUrl, manualLocation)) {
    case Method::Automatic: InstallAutomatically(mainWindow, primaryUrl, secondaryUrl); break;
    case Method::Manual: InstallManually(manualLocation); break;
    case Method::None: break;
  }
}

}  // namespace vx
