#include "vexa/dialogs/download_with_progress.h"

#include <exception>

#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gui/message_pump.h"
#include "vexa/core/debug_log.h"
#include "vexa/dialogs/download_display.h"
#include "vexa/dialogs/download_estimator.h"
#include "vexa/dialogs/download_form.h"
#include "vexa/dialogs/http_downloader.h"
#include "vexa/dialogs/installer_text.h"

namespace vx {
namespace {

TVxDownloadStatus gLastStatus;
std::function<void(const TVxDownloadForm&)> gFormWatcher;

void Refresh(TVxDownloadForm& form, const TVxHTTPDownloader& downloader,
             const TVxDownloadEstimator& estimator) {
  form.Show(DownloadDisplay(downloader.ReceivedBytes(), downloader.TotalBytes(), estimator));
  if (gFormWatcher) gFormWatcher(form);
}

// Runs the download to its end or to the learner's cancel.
int RunDownload(TVxDownloadForm& form, TVxHTTPDownloader& downloader, std::string_view url,
                std::string_view fileName) {
  TVxDownloadEstimator estimator;
  downloader.Start(url, fileName);
  uint32_t lastRefresh = plat::TickCount();
  while (downloader.Busy()) {
    if (form.CancelRequested()) {
      if (plat::CurrentDialogs().AskYesNo(plat::BoxKind::Confirmation,
                                          InstallerText(kTextCancelQuestion))) {
        return kDownloadCancelled;
      }
      form.ClearCancel();
    }
    estimator.Update(downloader.ReceivedBytes());
    if (plat::TickCount() - lastRefresh >= kDownloadRefreshMilliseconds) {
      Refresh(form, downloader, estimator);
      lastRefresh = plat::TickCount();
    }
    plat::WaitForMessages(kDownloadWakeUpMilliseconds);
  }
  Refresh(form, downloader, estimator);
  plat::ProcessMessages();
  return downloader.Succeeded() ? kDownloadDone : kDownloadFailed;
}

}  // namespace

int DownloadWithProgress(std::string_view url, std::string_view fileName) {
  TVxDownloadForm form(InstallerProductName());
  form.show();
  form.repaint();
  if (gFormWatcher) gFormWatcher(form);
  int result = kDownloadFailed;
  std::string failure;
  TVxHTTPDownloader downloader;
  try {
    result = RunDownload(form, downloader, url, fileName);
  } catch (const std::exception& error) {
    failure = error.what();
    ReportQuietFailure("Download of \"" + std::string(url) + "\" failed: " + failure);
  }
  // A failure before any response (the file could not be made) gives its own text as the reason.
  std::string reason = downloader.ReasonPhrase();
  if (reason.empty()) reason = failure;
  gLastStatus = {downloader.StatusCode(), std::move(reason), downloader.FinalUrl(),
                 downloader.EveryHopSecure()};
  return result;
}

const TVxDownloadStatus& LastDownloadStatus() { return gLastStatus; }

void SetDownloadFormWatcherForTesting(std::function<void(const TVxDownloadForm&)> watcher) {
  gFormWatcher = std::move(watcher);
}

}  // namespace vx
