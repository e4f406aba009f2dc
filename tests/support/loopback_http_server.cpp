#include "support/loopback_http_server.h"

#include <QFile>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace vexa_test {
namespace {

constexpr qint64 kChunkBytes = 256 * 1024;
constexpr qint64 kMaxQueuedBytes = 1024 * 1024;
constexpr size_t kOverstatement = 1000;

QByteArray ReadPem(const char* path) {
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("cannot read ") + path);
  return file.readAll();
}

QSslCertificate TestCertificate() { return QSslCertificate(ReadPem(VEXA_TEST_CERTIFICATE_PATH), QSsl::Pem); }

bool SameText(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

std::string_view TrimmedView(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

SeenRequest ParseRequest(const std::string& head) {
  SeenRequest request;
  size_t lineStart = 0;
  bool first = true;
  while (lineStart < head.size()) {
    size_t lineEnd = head.find("\r\n", lineStart);
    if (lineEnd == std::string::npos) lineEnd = head.size();
    const std::string_view line(head.data() + lineStart, lineEnd - lineStart);
    if (first) {
      const size_t a = line.find(' ');
      const size_t b = line.rfind(' ');
      if (a != std::string_view::npos && b > a) {
        request.method = line.substr(0, a);
        request.target = line.substr(a + 1, b - a - 1);
        request.version = line.substr(b + 1);
      }
      first = false;
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      request.headers.emplace_back(TrimmedView(line.substr(0, colon)), TrimmedView(line.substr(colon + 1)));
    }
    lineStart = lineEnd + 2;
  }
  return request;
}

std::string ResponseHead(const ScriptedReply& reply) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
  for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
  if (reply.length == ScriptedReply::Length::Exact) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  if (reply.length == ScriptedReply::Length::Overstated) {
    head += "Content-Length: " + std::to_string(reply.body.size() + kOverstatement) + "\r\n";
  }
  return head + "Connection: close\r\n\r\n";
}

const ScriptedReply& NotFound() {
  static const ScriptedReply reply{404, "Not Found", "no such file\n"};
  return reply;
}

}  // namespace

// One client: reads the request head, then writes the reply in chunks as the socket drains,
// and closes.
class LoopbackHttpServer::Connection {
 public:
  Connection(LoopbackHttpServer& server, QTcpSocket* socket) : server_(server), socket_(socket) {
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, socket_, [this] { socket_->abort(); });
    deadline_.start(kConnectionSeconds * 1000);
    QObject::connect(socket_, &QTcpSocket::readyRead, socket_, [this] { ReadRequest(); });
    QObject::connect(socket_, &QTcpSocket::bytesWritten, socket_, [this] { WriteMore(); });
    ReadRequest();
  }
  ~Connection() {
    socket_->disconnect();
    socket_->abort();
    socket_->deleteLater();
  }

  void Release() {
    if (!held_) return;
    held_ = false;
    WriteMore();
  }

 private:
  void ReadRequest() {
    if (reply_) return;
    head_ += socket_->readAll().toStdString();
    const size_t end = head_.find("\r\n\r\n");
    if (end == std::string::npos) return;
    SeenRequest request = ParseRequest(head_.substr(0, end));
    reply_ = &server_.ReplyFor(request.target);
    server_.requests_.push_back(std::move(request));
    const std::string head = ResponseHead(*reply_);
    socket_->write(head.data(), static_cast<qint64>(head.size()));
    WriteMore();
  }

  void WriteMore() {
    if (!reply_ || held_ || done_) return;
    const std::string& body = reply_->body;
    const size_t limit = reply_->holdAfter && !heldOnce_ ? std::min(*reply_->holdAfter, body.size()) : body.size();
    while (sent_ < limit && socket_->bytesToWrite() < kMaxQueuedBytes) {
      const size_t n = std::min<size_t>(kChunkBytes, limit - sent_);
      socket_->write(body.data() + sent_, static_cast<qint64>(n));
      sent_ += n;
    }
    if (sent_ < limit) return;
    if (limit < body.size()) {
      held_ = heldOnce_ = true;
      if (server_.onHeld_) server_.onHeld_();
      return;
    }
    done_ = true;
    socket_->disconnectFromHost();
  }

  LoopbackHttpServer& server_;
  QTcpSocket* socket_;
  QTimer deadline_;
  std::string head_;
  const ScriptedReply* reply_ = nullptr;
  size_t sent_ = 0;
  bool held_ = false;
  bool heldOnce_ = false;
  bool done_ = false;
};

ScriptedReply RedirectTo(std::string location, int status, std::string reason) {
  ScriptedReply reply{status, std::move(reason), "moved\n"};
  reply.headers.emplace_back("Location", std::move(location));
  return reply;
}

std::string SeenRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameText(key, name)) return value;
  }
  return "";
}

LoopbackHttpServer::LoopbackHttpServer(Scheme scheme) : scheme_(scheme) {
  if (scheme == Scheme::Https) {
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(TestCertificate());
    configuration.setPrivateKey(QSslKey(ReadPem(VEXA_TEST_KEY_PATH), QSsl::Ec, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    server_ = std::move(server);
  } else {
    server_ = std::make_unique<QTcpServer>();
  }
  QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] { Accept(); });
  if (!server_->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("the test server cannot listen");
}

LoopbackHttpServer::~LoopbackHttpServer() {
  connections_.clear();
  server_->close();
}

void LoopbackHttpServer::Accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    if (++accepted_ > kMaxConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connections_.push_back(std::make_unique<Connection>(*this, socket));
  }
}

void LoopbackHttpServer::Serve(std::string path, ScriptedReply reply) { replies_[std::move(path)] = std::move(reply); }

const ScriptedReply& LoopbackHttpServer::ReplyFor(const std::string& target) const {
  const auto found = replies_.find(target);
  return found == replies_.end() ? NotFound() : found->second;
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return std::string(scheme_ == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port()) +
         std::string(path);
}

uint16_t LoopbackHttpServer::Port() const { return server_->serverPort(); }

void LoopbackHttpServer::ReleaseHeldBodies() {
  for (const auto& connection : connections_) connection->Release();
}

uint16_t UnusedLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("no free port");
  return probe.serverPort();
}

TrustedTestCertificate::TrustedTestCertificate() {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificate(TestCertificate());
  QSslConfiguration::setDefaultConfiguration(configuration);
}

TrustedTestCertificate::~TrustedTestCertificate() {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  QList<QSslCertificate> authorities = configuration.caCertificates();
  authorities.removeAll(TestCertificate());
  configuration.setCaCertificates(authorities);
  QSslConfiguration::setDefaultConfiguration(configuration);
}

}  // namespace vexa_test
