// A 64 MiB download from the tests' server on 127.0.0.1 through DownloadWithProgress (the form,
// the estimator, the downloader writing into the file, the loop that waits for messages) against
// a bare QNetworkAccessManager GET whose body goes into a QFile. Both run in this process with
// the server, so the CPU times (the process's, all threads) include the server's share alike.
// Offscreen; run build/<preset>/bin/download_bench.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/fs/file_system.h"
#include "platform/gui/qt_message_pump.h"
#include "support/loopback_http_server.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/download_with_progress.h"
#include "vexa/shell/config.h"

namespace {

constexpr int64_t kBodyBytes = 64 << 20;

struct Times {
  double wall;
  double cpu;
};

double ProcessCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

template <typename Run>
Times Measure(Run run) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuSeconds();
  run();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ProcessCpuSeconds() - cpuStart};
}

void BareDownload(const std::string& url, const std::string& path) {
  QNetworkAccessManager manager;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + path);
  QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(QString::fromStdString(url))));
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  file.write(reply->readAll());
  if (reply->error() != QNetworkReply::NoError) throw std::runtime_error("the bare download failed");
  delete reply;
}

void BM_DownloadAgainstBareGet(benchmark::State& state) {
  plat::QtMessagePump pump;
  plat::InstallMessagePump(&pump);
  plat::InstalledRecordingDialogs dialogs;
  vx::UseConfigForTesting({});
  vexa_test::LoopbackHttpServer server;
  std::string body(kBodyBytes, '\0');
  for (int64_t i = 0; i < kBodyBytes; i += 4096) body[i] = static_cast<char>(i >> 12);
  server.Serve("/part.rar", {200, "OK", std::move(body)});
  const std::string url = server.Url("/part.rar");
  vexa_test::ScratchDirectory dir;
  const std::string file = dir / "~1.tmp";

  Times oursBest{1e300, 1e300}, bareBest{1e300, 1e300};
  for (auto _ : state) {
    const Times ours = Measure([&] {
      if (vx::DownloadWithProgress(url, file) != vx::kDownloadDone) throw std::runtime_error("the download failed");
    });
    if (plat::FileSize(file) != kBodyBytes) throw std::runtime_error("the download is short");
    const Times bare = Measure([&] { BareDownload(url, file); });
    if (plat::FileSize(file) != kBodyBytes) throw std::runtime_error("the bare download is short");
    oursBest = {std::min(oursBest.wall, ours.wall), std::min(oursBest.cpu, ours.cpu)};
    bareBest = {std::min(bareBest.wall, bare.wall), std::min(bareBest.cpu, bare.cpu)};
    state.SetIterationTime(ours.wall + bare.wall);
  }
  state.counters["ours_ms"] = oursBest.wall * 1e3;
  state.counters["bare_ms"] = bareBest.wall * 1e3;
  state.counters["wall_ratio"] = oursBest.wall / bareBest.wall;
  state.counters["ours_cpu_ms"] = oursBest.cpu * 1e3;
  state.counters["bare_cpu_ms"] = bareBest.cpu * 1e3;
  state.counters["cpu_ratio"] = oursBest.cpu / bareBest.cpu;
  vx::ForgetConfigForTesting();
  plat::InstallMessagePump(nullptr);
}

BENCHMARK(BM_DownloadAgainstBareGet)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
