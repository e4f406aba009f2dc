#pragma once

// A small HTTP/1.1 server for tests, on 127.0.0.1 and a port of the system's choice, with
// scripted replies per path; HTTPS with the tests' self-signed certificate, made by the build.
// It runs on the thread's event loop, so it serves while the code under test lets messages run.
// It answers one request per connection and then closes it. Each connection is cut after
// kConnectionSeconds and at most kMaxConnections are served, so a test never waits on it for
// ever. Requests to paths without a reply get 404.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace vexa_test {

struct ScriptedReply {
  ScriptedReply(int status = 200, std::string reason = "OK", std::string body = "")
      : status(status), reason(std::move(reason)), body(std::move(body)) {}

  int status;
  std::string reason;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Length and Connection
  // Exact: Content-Length is the body's size; None: no Content-Length, the closed connection
  // ends the body; Overstated: a Content-Length 1000 bytes more than is sent.
  enum class Length { Exact, None, Overstated } length = Length::Exact;
  // Sends this many bytes of the body, then waits for ReleaseHeldBodies.
  std::optional<size_t> holdAfter;
};

// A redirect to the location.
ScriptedReply RedirectTo(std::string location, int status = 302, std::string reason = "Found");

struct SeenRequest {
  std::string method;
  std::string target;
  std::string version;
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of a header (name without regard to case), or "" when it was not sent.
  std::string Header(std::string_view name) const;
};

class LoopbackHttpServer {
 public:
  enum class Scheme { Http, Https };
  static constexpr int kConnectionSeconds = 30;
  static constexpr int kMaxConnections = 32;

  explicit LoopbackHttpServer(Scheme scheme = Scheme::Http);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // The reply to requests for the path ("/part.rar").
  void Serve(std::string path, ScriptedReply reply);
  // "http://127.0.0.1:port/path" (or "https:...").
  std::string Url(std::string_view path) const;
  uint16_t Port() const;

  const std::vector<SeenRequest>& Requests() const { return requests_; }

  // Called each time a reply's body is held.
  void OnBodyHeld(std::function<void()> callback) { onHeld_ = std::move(callback); }
  void ReleaseHeldBodies();

 private:
  class Connection;

  void Accept();
  const ScriptedReply& ReplyFor(const std::string& target) const;

  Scheme scheme_;
  std::unique_ptr<QTcpServer> server_;
  std::map<std::string, ScriptedReply> replies_;
  std::vector<SeenRequest> requests_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::function<void()> onHeld_;
  int accepted_ = 0;
};

// A port of 127.0.0.1 on which nothing listens (one that was free a moment ago).
uint16_t UnusedLoopbackPort();

// Makes Qt's TLS trust the tests' certificate for its lifetime.
class TrustedTestCertificate {
 public:
  TrustedTestCertificate();
  ~TrustedTestCertificate();
  TrustedTestCertificate(const TrustedTestCertificate&) = delete;
  TrustedTestCertificate& operator=(const TrustedTestCertificate&) = delete;
};

}  // namespace vexa_test
