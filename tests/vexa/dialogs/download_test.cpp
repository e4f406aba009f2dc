// DownloadWithProgress against the tests' server on 127.0.0.1: what each kind of answer gives,
// the request the server sees, cancelling, HTTPS and redirects, and the form's refreshes.

#include "vexa/dialogs/download_with_progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fs/file_system.h"
#include "platform/gui/qt_message_pump.h"
#include "support/loopback_http_server.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/download_form.h"
#include "vexa/dialogs/http_downloader.h"
#include "vexa/dialogs/installer_text.h"
#include "vexa/shell/config.h"

namespace vx {
namespace {

using vexa_test::LoopbackHttpServer;
using vexa_test::ReadWholeFile;
using vexa_test::ScriptedReply;

struct FormState {
  std::string status;
  int percent;
  std::string timeLeft;
  std::string rate;
};

std::string Text(const QLabel& label) { return label.text().toStdString(); }

// Answers the scripted questions, then lets the server send the bodies it holds, so that the
// rest of a held body arrives only after the learner's answer.
class ReleasingDialogs : public plat::RecordingDialogs {
 public:
  explicit ReleasingDialogs(LoopbackHttpServer& server) : server_(server) {}
  bool AskYesNo(plat::BoxKind kind, std::string_view text) override {
    const bool yes = RecordingDialogs::AskYesNo(kind, text);
    server_.ReleaseHeldBodies();
    return yes;
  }

 private:
  LoopbackHttpServer& server_;
};

class DownloadTest : public ::testing::Test {
 protected:
  DownloadTest() {
    plat::InstallMessagePump(&pump_);
    UseConfigForTesting({});
    SetInstallerProductName("Kolt");
    SetDownloadFormWatcherForTesting([this](const TVxDownloadForm& form) {
      form_ = &form;
      states_.push_back({Text(form.StatusLine()), form.ProgressBar().value(), Text(form.TimeLeft()), Text(form.Rate())});
    });
  }
  ~DownloadTest() override {
    SetDownloadFormWatcherForTesting({});
    plat::SetTickCountOverride({});
    ForgetConfigForTesting();
    plat::InstallMessagePump(nullptr);
  }

  int Download(const std::string& url) { return DownloadWithProgress(url, file_); }

  plat::QtMessagePump pump_;
  LoopbackHttpServer server_;
  ReleasingDialogs dialogs_{server_};
  plat::ScopedDialogs installed_{dialogs_};
  vexa_test::ScratchDirectory dir_;
  std::string file_ = dir_ / "~123.tmp";
  const TVxDownloadForm* form_ = nullptr;
  std::vector<FormState> states_;
};

std::string Body(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>(i * 31 + i / 977);
  return body;
}

TEST_F(DownloadTest, ABodyWithItsLengthIsDoneAndInTheFile) {
  const std::string body = Body(300000);
  server_.Serve("/kolt.x02", {200, "OK", body});
  EXPECT_EQ(Download(server_.Url("/kolt.x02")), kDownloadDone);
  EXPECT_EQ(ReadWholeFile(file_), body);
  EXPECT_EQ(LastDownloadStatus().statusCode, 200);
  EXPECT_EQ(LastDownloadStatus().reasonPhrase, "OK");
  EXPECT_EQ(LastDownloadStatus().finalUrl, server_.Url("/kolt.x02"));
  EXPECT_FALSE(LastDownloadStatus().everyHopSecure);
}

TEST_F(DownloadTest, TheServerSeesAPlainGetWithTheThreeHeaders) {
  server_.Serve("/a.rar", {200, "OK", "x"});
  EXPECT_EQ(Download(server_.Url("/a.rar")), kDownloadDone);
  ASSERT_EQ(server_.Requests().size(), 1u);
  const vexa_test::SeenRequest& request = server_.Requests()[0];
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target, "/a.rar");
  EXPECT_EQ(request.version, "HTTP/1.1");
  EXPECT_EQ(request.Header("Accept"), kDownloadAccept);
  EXPECT_EQ(request.Header("User-Agent"), kDownloadUserAgent);
  EXPECT_EQ(request.Header("Accept-Encoding"), "identity");
}

TEST_F(DownloadTest, ABodyWithoutALengthIsDoneAndShownInKilobytes) {
  plat::SetTickCountOverride([] { return 0u; });  // no refresh but the one at the end
  ScriptedReply reply{200, "OK", Body(5000)};
  reply.length = ScriptedReply::Length::None;
  server_.Serve("/a.rar", reply);
  EXPECT_EQ(Download(server_.Url("/a.rar")), kDownloadDone);
  EXPECT_EQ(ReadWholeFile(file_), reply.body);
  ASSERT_EQ(states_.size(), 2u);
  EXPECT_EQ(states_[0].status, "Starting download...");
  EXPECT_EQ(states_[1].status, "Downloading (5 KB copied)...");
  EXPECT_EQ(states_[1].percent, 0);
  EXPECT_EQ(states_[1].timeLeft, "");
}

TEST_F(DownloadTest, ADownloadWithinASecondIsRefreshedOnceAtTheEnd) {
  plat::SetTickCountOverride([] { return 5000u; });
  server_.Serve("/a.rar", {200, "OK", Body(100000)});
  EXPECT_EQ(Download(server_.Url("/a.rar")), kDownloadDone);
  ASSERT_EQ(states_.size(), 2u);
  EXPECT_EQ(states_[1].status, "Downloading (100% complete)...");
  EXPECT_EQ(states_[1].percent, 100);
}

TEST_F(DownloadTest, WhileTheBodyComesTheFormIsRefreshedAtMostOnceASecond) {
  uint32_t now = 0;
  plat::SetTickCountOverride([&now] { return now += 300; });  // each look at the clock 300 ms later
  std::vector<uint32_t> refreshTimes;
  SetDownloadFormWatcherForTesting([&](const TVxDownloadForm& form) {
    refreshTimes.push_back(now);
    states_.push_back({Text(form.StatusLine()), form.ProgressBar().value(), Text(form.TimeLeft()), Text(form.Rate())});
  });
  ScriptedReply reply{200, "OK", Body(200 * 1024)};
  reply.holdAfter = 50 * 1024;
  server_.Serve("/a.rar", reply);
  server_.OnBodyHeld([this] { QTimer::singleShot(300, [this] { server_.ReleaseHeldBodies(); }); });
  EXPECT_EQ(Download(server_.Url("/a.rar")), kDownloadDone);
  ASSERT_GE(states_.size(), 4u);  // shown, refreshed while held (at least twice), at the end
  for (size_t i = 2; i + 1 < refreshTimes.size(); ++i) EXPECT_GE(refreshTimes[i] - refreshTimes[i - 1], 1000u);
  EXPECT_TRUE(std::any_of(states_.begin(), states_.end(), [](const FormState& state) {
    return state.status == "Downloading (25% complete)..." && state.percent == 25;
  }));
  EXPECT_EQ(states_.back().status, "Downloading (100% complete)...");
}

TEST_F(DownloadTest, ABodyShortOfItsLengthFails) {
  ScriptedReply reply{200, "OK", Body(4000)};
  reply.length = ScriptedReply::Length::Overstated;
  server_.Serve("/a.rar", reply);
  EXPECT_EQ(Download(server_.Url("/a.rar")), kDownloadFailed);
  EXPECT_EQ(LastDownloadStatus().statusCode, 200);
  EXPECT_EQ(LastDownloadStatus().reasonPhrase, "Connection closed");
}

TEST_F(DownloadTest, AnErrorStatusFailsWithTheServersReason) {
  EXPECT_EQ(Download(server_.Url("/missing.rar")), kDownloadFailed);
  EXPECT_EQ(LastDownloadStatus().statusCode, 404);
  EXPECT_EQ(LastDownloadStatus().reasonPhrase, "Not Found");
  server_.Serve("/teapot.rar", {418, "I'm a teapot", "short and stout"});
  EXPECT_EQ(Download(server_.Url("/teapot.rar")), kDownloadFailed);
  EXPECT_EQ(LastDownloadStatus().statusCode, 418);
  EXPECT_EQ(LastDownloadStatus().reasonPhrase, "I'm a teapot");
}

TEST_F(DownloadTest, ARefusedConnectionFailsWithStatusZeroAndTheErrorsText) {
  server_.Serve("/a.rar", {200, "OK", "x"});
  EXPECT_EQ(Download(server_.Url("/a.rar")), kDownloadDone);
  EXPECT_EQ(Download("http://127.0.0.1:" + std::to_string(vexa_test::UnusedLoopbackPort()) + "/a.rar"), kDownloadFailed);
  EXPECT_EQ(LastDownloadStatus().statusCode, 0);
  EXPECT_EQ(LastDownloadStatus().reasonPhrase, "Connection refused");
}

TEST_F(DownloadTest, CancellingAndAnsweringYesEndsTheDownload) {
  ScriptedReply reply{200, "OK", Body(200 * 1024)};
  reply.holdAfter = 50 * 1024;
  server_.Serve("/a.rar", reply);
  server_.OnBodyHeld([this] { form_->CancelButton().click(); });
  dialogs_.AnswerYesNo(true);
  EXPECT_EQ(Download(server_.Url("/a.rar")), kDownloadCancelled);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].text, "Are you sure you want to cancel the download?");
  EXPECT_EQ(dialogs_.Boxes()[0].kind, plat::BoxKind::Confirmation);
  EXPECT_LT(plat::FileSize(file_), 200 * 1024);
}

TEST_F(DownloadTest, CancellingAndAnsweringNoGoesOnAndAsksOnlyOnce) {
  ScriptedReply reply{200, "OK", Body(200 * 1024)};
  reply.holdAfter = 50 * 1024;
  server_.Serve("/a.rar", reply);
  server_.OnBodyHeld([this] { form_->CancelButton().click(); });
  dialogs_.AnswerYesNo(false);
  EXPECT_EQ(Download(server_.Url("/a.rar")), kDownloadDone);
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(ReadWholeFile(file_), reply.body);
}

TEST_F(DownloadTest, ASelfSignedServerFailsTheCertificateCheck) {
  LoopbackHttpServer https(LoopbackHttpServer::Scheme::Https);
  https.Serve("/a.rar", {200, "OK", "x"});
  EXPECT_EQ(Download(https.Url("/a.rar")), kDownloadFailed);
  EXPECT_EQ(LastDownloadStatus().statusCode, 0);
  EXPECT_NE(LastDownloadStatus().reasonPhrase.find("certificate"), std::string::npos) << LastDownloadStatus().reasonPhrase;
  EXPECT_TRUE(https.Requests().empty());
}

TEST_F(DownloadTest, ATrustedHttpsServerIsSecureAndARedirectFromHttpIsFollowedButNot) {
  vexa_test::TrustedTestCertificate trusted;
  LoopbackHttpServer https(LoopbackHttpServer::Scheme::Https);
  https.Serve("/kolt.x02", {200, "OK", "part"});
  EXPECT_EQ(Download(https.Url("/kolt.x02")), kDownloadDone);
  EXPECT_TRUE(LastDownloadStatus().everyHopSecure);

  server_.Serve("/moved.rar", vexa_test::RedirectTo(https.Url("/kolt.x02")));
  EXPECT_EQ(Download(server_.Url("/moved.rar")), kDownloadDone);
  EXPECT_EQ(ReadWholeFile(file_), "part");
  EXPECT_EQ(LastDownloadStatus().finalUrl, https.Url("/kolt.x02"));
  EXPECT_FALSE(LastDownloadStatus().everyHopSecure);
}

TEST_F(DownloadTest, ARedirectFromHttpsToPlainHttpIsRefused) {
  vexa_test::TrustedTestCertificate trusted;
  LoopbackHttpServer https(LoopbackHttpServer::Scheme::Https);
  server_.Serve("/plain.rar", {200, "OK", "plain"});
  https.Serve("/a.rar", vexa_test::RedirectTo(server_.Url("/plain.rar")));
  EXPECT_EQ(Download(https.Url("/a.rar")), kDownloadFailed);
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_NE(ReadWholeFile(file_), "plain");
}

TEST_F(DownloadTest, AFileThatCannotBeMadeFailsWithItsReason) {
  server_.Serve("/a.rar", {200, "OK", "x"});
  EXPECT_EQ(DownloadWithProgress(server_.Url("/a.rar"), dir_ / "no/such/dir/~1.tmp"), kDownloadFailed);
  EXPECT_EQ(LastDownloadStatus().statusCode, 0);
  EXPECT_NE(LastDownloadStatus().reasonPhrase.find("Cannot create file"), std::string::npos)
      << LastDownloadStatus().reasonPhrase;
  EXPECT_TRUE(server_.Requests().empty());
}

TEST(TVxDownloadForm, IsAFixedDialogThatRefusesToClose) {
  UseConfigForTesting({});
  TVxDownloadForm form("Kolt");
  EXPECT_EQ(form.size(), QSize(kDownloadFormWidth, kDownloadFormHeight));
  EXPECT_EQ(form.windowTitle(), "Kolt");
  EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(form.CancelButton().geometry(), QRect(143, 108, 69, 25));
  EXPECT_EQ(form.CancelButton().text(), "Cancel");
  EXPECT_EQ(form.ProgressBar().geometry(), QRect(12, 28, 356, 17));
  EXPECT_EQ(form.StatusLine().pos(), QPoint(12, 12));
  EXPECT_EQ(form.TimeLeft().pos(), QPoint(128, 56));
  EXPECT_EQ(form.Rate().pos(), QPoint(128, 76));
  form.show();
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.CancelRequested());
  form.CancelButton().click();
  EXPECT_TRUE(form.CancelRequested());
  form.ClearCancel();
  EXPECT_FALSE(form.CancelRequested());
  ForgetConfigForTesting();
}

}  // namespace
}  // namespace vx
