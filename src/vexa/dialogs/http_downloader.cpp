#include "vexa/dialogs/http_downloader.h"

#include <algorithm>

namespace vx {
namespace {

constexpr std::string_view kWriteFailureText =
    "The downloaded data could not be written to the file";

}  // namespace

TVxHTTPDownloader::TVxHTTPDownloader() = default;
TVxHTTPDownloader::~TVxHTTPDownloader() = default;

void TVxHTTPDownloader::Start(std::string_view url, std::string_view fileName) {
  succeeded_ = false;
  busy_ = true;
  file_.reset();
  try {
    file_ = std::make_unique<plat::FileStream>(fileName, plat::FileStream::Mode::Create);
  } catch (...) {
    busy_ = false;
    throw;
  }
  const plat::HttpHeaders headers = {{"Accept", std::string(kDownloadAccept)},
                                     {"User-Agent", std::string(kDownloadUserAgent)},
                                     {"Accept-Encoding", std::string(kDownloadAcceptEncoding)}};
  auto writeBody = [this](const char* data, size_t size) {
    if (!file_) return false;
    try {
      file_->Write(data, static_cast<int64_t>(size));
      return true;
    } catch (const ka::Exception&) {
      return false;
    }
  };
  client_.Start(
      url, headers, writeBody, [this] { RequestDone(); }, std::string(kWriteFailureText));
}

void TVxHTTPDownloader::RequestDone() {
  const int64_t length = client_.ContentLength();
  succeeded_ = !client_.Failed() && client_.StatusCode() == 200 &&
               (length < 0 || client_.ReceivedBytes() == length);
  busy_ = false;
}

int64_t TVxHTTPDownloader::ReceivedBytes() const {
  return std::max<int64_t>(client_.ReceivedBytes(), 0);
}

int64_t TVxHTTPDownloader::TotalBytes() const {
  return std::max<int64_t>(client_.ContentLength(), 0);
}

std::string TVxHTTPDownloader::ReasonPhrase() const {
  return client_.TransferError().empty() ? client_.ReasonPhrase() : client_.TransferError();
}

}  // namespace vx
