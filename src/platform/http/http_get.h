#pragma once

// One HTTP or HTTPS GET at a time on the GUI thread's event loop, its body handed over as it
// arrives. The request runs while the loop runs (ProcessMessages and the like); its end is
// reported by the done callback, from the loop, never from inside Start.
//
// The request is HTTP/1.1 (so the status line has a reason phrase), without proxy or cache,
// with the caller's headers. Redirects are followed unless they lead from HTTPS to plain HTTP.
// HTTPS certificates are checked by the system's certificate store; a certificate that fails
// the check fails the request.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpGet {
 public:
  // Takes a block of the body; false stops the request as failed (the receiver could not keep
  // it), with writeFailureText as the error's text.
  using BodySink = std::function<bool(const char* data, size_t size)>;
  using DoneHandler = std::function<void()>;

  HttpGet();
  // Abandons a running request without calling its done handler.
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  // Starts a GET of the URL (8-bit text), abandoning one that runs. What an earlier request
  // left is cleared first.
  void Start(std::string_view url, const HttpHeaders& headers, BodySink sink, DoneHandler done,
             std::string writeFailureText);

  bool Running() const;

  // Body bytes handed to the sink so far.
  int64_t ReceivedBytes() const;
  // The final response's Content-Length; -1 while none is known.
  int64_t ContentLength() const;
  // The final response's status code and reason phrase (8-bit); 0 and "" without a response.
  int StatusCode() const;
  const std::string& ReasonPhrase() const;
  // Why the request failed, when it failed for another reason than a status code that the
  // server answered: refused or broken connections, certificates, a redirect to plain HTTP, a
  // body shorter than its Content-Length, the sink. "" otherwise.
  const std::string& TransferError() const;
  // Whether the request failed in any way, the server's error statuses included.
  bool Failed() const;

  // The URL after redirects, encoded, and whether it and every URL before it was HTTPS.
  const std::string& FinalUrl() const;
  bool EveryHopSecure() const;

 private:
  class Request;
  std::unique_ptr<Request> request_;
};

}  // namespace plat
