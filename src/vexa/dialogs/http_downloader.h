#pragma once

// One URL fetched into one file by a plain GET, the body written into the file as it arrives.
// It runs while the message loop runs; Busy tells when it has ended.
//
// Success is exactly a request without error whose final status is 200 and whose body, when a
// Content-Length came, has that many bytes: a partial body is a failure.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/file_stream.h"
#include "platform/http/http_get.h"

namespace vx {

// The request's headers; "identity" keeps the body as sent, so the received count and the
// Content-Length count the same bytes.
inline constexpr std::string_view kDownloadAccept =
    "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
inline constexpr std::string_view kDownloadUserAgent = "Mozilla/3.0 (compatible)";
inline constexpr std::string_view kDownloadAcceptEncoding = "identity";

class TVxHTTPDownloader {
 public:
  TVxHTTPDownloader();
  // Abandons a running request, then closes the file.
  ~TVxHTTPDownloader();
  TVxHTTPDownloader(const TVxHTTPDownloader&) = delete;
  TVxHTTPDownloader& operator=(const TVxHTTPDownloader&) = delete;

  // Creates the file anew (an existing one is truncated) and starts the GET; what an earlier
  // request left is cleared. Raises plat::EFCreateError when the file cannot be made.
  void Start(std::string_view url, std::string_view fileName);

  bool Busy() const { return busy_; }
  bool Succeeded() const { return succeeded_; }

  int64_t ReceivedBytes() const;
  // The announced length, 0 when none came.
  int64_t TotalBytes() const;
  // The final response's status, 0 when no response came.
  int StatusCode() const { return client_.StatusCode(); }
  // The server's reason phrase, or the network error's text when the request failed for another
  // reason than the status the server answered.
  std::string ReasonPhrase() const;
  const std::string& FinalUrl() const { return client_.FinalUrl(); }
  bool EveryHopSecure() const { return client_.EveryHopSecure(); }

 private:
  void RequestDone();

  std::unique_ptr<plat::FileStream> file_;
  plat::HttpGet client_;  // after the file, so it goes first
  bool busy_ = false;
  bool succeeded_ = false;
};

}  // namespace vx
