#include "platform/http/http_get.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>

#include "platform/text/qt_text.h"

namespace plat {

class HttpGet::Request {
 public:
  Request() { manager_.setProxy(QNetworkProxy::NoProxy); }
  ~Request() { Abandon(); }

  void Start(std::string_view url, const HttpHeaders& headers, BodySink sink, DoneHandler done,
             std::string writeFailureText);
  void Abandon();

  QNetworkAccessManager manager_;
  QObject listener_;  // the context of every connection to the running reply
  QNetworkReply* reply_ = nullptr;
  BodySink sink_;
  DoneHandler done_;
  std::string writeFailureText_;
  bool sinkRefused_ = false;
  int64_t received_ = 0;
  int64_t contentLength_ = -1;
  int status_ = 0;
  std::string reason_;
  std::string transferError_;
  bool failed_ = false;
  std::string finalUrl_;
  bool secure_ = false;

 private:
  void ReadMetaData();
  void ReadBody();
  void Finish();
};

namespace {

// Qt reports a status of 400 or more that the server answered as an error of its content,
// protocol or server groups (from 201 on); the status itself then says what failed.
bool IsAnsweredStatusError(QNetworkReply::NetworkError error, int status) {
  return status >= 400 && error >= QNetworkReply::ContentAccessDenied;
}

}  // namespace

void HttpGet::Request::Start(std::string_view url, const HttpHeaders& headers, BodySink sink,
                             DoneHandler done, std::string writeFailureText) {
  Abandon();
  sink_ = std::move(sink);
  done_ = std::move(done);
  writeFailureText_ = std::move(writeFailureText);
  sinkRefused_ = false;
  received_ = 0;
  contentLength_ = -1;
  status_ = 0;
  reason_.clear();
  transferError_.clear();
  failed_ = false;

  const QUrl target(ToQString(url));
  secure_ = target.scheme() == QLatin1String("https");
  finalUrl_ = FromQString(target.toString(QUrl::FullyEncoded));
  QNetworkRequest request(target);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  for (const auto& [name, value] : headers) {
    request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  }
  reply_ = manager_.get(request);
  QObject::connect(reply_, &QNetworkReply::metaDataChanged, &listener_, [this] { ReadMetaData(); });
  QObject::connect(reply_, &QNetworkReply::readyRead, &listener_, [this] { ReadBody(); });
  QObject::connect(reply_, &QNetworkReply::redirected, &listener_, [this](const QUrl& next) {
    secure_ = secure_ && next.scheme() == QLatin1String("https");
  });
  QObject::connect(reply_, &QNetworkReply::finished, &listener_, [this] { Finish(); });
}

void HttpGet::Request::Abandon() {
  if (!reply_) return;
  QObject::disconnect(reply_, nullptr, &listener_, nullptr);
  reply_->abort();
  reply_->deleteLater();
  reply_ = nullptr;
}

void HttpGet::Request::ReadMetaData() {
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  status_ = status.isValid() ? status.toInt() : 0;
  reason_ =
      reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray().toStdString();
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  contentLength_ = length.isValid() ? length.toLongLong() : -1;
}

void HttpGet::Request::ReadBody() {
  if (sinkRefused_) return;
  const QByteArray data = reply_->readAll();
  if (data.isEmpty()) return;
  if (!sink_(data.constData(), static_cast<size_t>(data.size()))) {
    sinkRefused_ = true;
    reply_->abort();  // finishes the reply at once
    return;
  }
  received_ += data.size();
}

void HttpGet::Request::Finish() {
  QNetworkReply* reply = reply_;
  ReadBody();
  ReadMetaData();
  const QNetworkReply::NetworkError error = reply->error();
  if (sinkRefused_) {
    transferError_ = writeFailureText_;
  } else if (error != QNetworkReply::NoError && !IsAnsweredStatusError(error, status_)) {
    // A body that ends before its Content-Length is among these: Qt reports the closed connection.
    transferError_ = FromQString(reply->errorString());
  }
  failed_ = error != QNetworkReply::NoError || !transferError_.empty();
  finalUrl_ = FromQString(reply->url().toString(QUrl::FullyEncoded));
  QObject::disconnect(reply, nullptr, &listener_, nullptr);
  reply->deleteLater();
  reply_ = nullptr;
  if (done_) done_();
}

HttpGet::HttpGet() : request_(std::make_unique<Request>()) {}
HttpGet::~HttpGet() = default;

void HttpGet::Start(std::string_view url, const HttpHeaders& headers, BodySink sink,
                    DoneHandler done, std::string writeFailureText) {
  request_->Start(url, headers, std::move(sink), std::move(done), std::move(writeFailureText));
}

bool HttpGet::Running() const { return request_->reply_ != nullptr; }
int64_t HttpGet::ReceivedBytes() const { return request_->received_; }
int64_t HttpGet::ContentLength() const { return request_->contentLength_; }
int HttpGet::StatusCode() const { return request_->status_; }
const std::string& HttpGet::ReasonPhrase() const { return request_->reason_; }
const std::string& HttpGet::TransferError() const { return request_->transferError_; }
bool HttpGet::Failed() const { return request_->failed_; }
const std::string& HttpGet::FinalUrl() const { return request_->finalUrl_; }
bool HttpGet::EveryHopSecure() const { return request_->secure_; }

}  // namespace plat
