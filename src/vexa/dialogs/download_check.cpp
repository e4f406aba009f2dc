#include "vexa/dialogs/download_check.h"

#include <cctype>
#include <optional>
#include <vector>

#include "ka/base/exception.h"
#include "ka/sha256.h"
#include "ka/text_utils.h"
#include "platform/fs/file_stream.h"
#include "platform/text/ansi_text.h"

namespace vx {
namespace {

constexpr size_t kDigestDigits = 64;

bool IsHexDigest(std::string_view text) {
  if (text.size() != kDigestDigits) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string FileDigest(std::string_view path) {
  plat::FileStream file(path, plat::FileStream::Mode::OpenRead);
  ka::Sha256 hash;
  std::vector<char> buffer(1 << 20);
  while (const int64_t n = file.Read(buffer.data(), static_cast<int64_t>(buffer.size()))) {
    hash.Update(buffer.data(), static_cast<size_t>(n));
  }
  return ka::Sha256Hex(hash.Finish());
}

}  // namespace

std::string ArchiveNameFromUrl(std::string_view url) {
  url = url.substr(0, url.find('#'));
  url = url.substr(0, url.find('?'));
  if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) {
    const size_t path = url.find('/', scheme + 3);
    url = path == std::string_view::npos ? std::string_view() : url.substr(path);
  }
  const size_t slash = url.rfind('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string DownloadedArchiveFault(const TVxDownloadStatus& download, std::string_view archivePath,
                                   const plat::IniFile& programIni) {
  if (programIni.Keys(kInstallSha256Section).empty()) {
    if (download.everyHopSecure) return "";
    return "\"" + download.finalUrl +
           "\" came over plain HTTP, and the ini file lists no digests in [" +
           std::string(kInstallSha256Section) + "]";
  }
  const std::string name = ArchiveNameFromUrl(download.finalUrl);
  const std::optional<std::string> listed = programIni.Read(kInstallSha256Section, name);
  if (name.empty() || !listed) {
    return "[" + std::string(kInstallSha256Section) + "] lists no digest for \"" + name +
           "\" (from \"" + download.finalUrl + "\")";
  }
  const std::string expected = plat::AnsiLowerCase(ka::Trim(*listed));
  if (!IsHexDigest(expected)) {
    return "the digest for \"" + name + "\" in [" + std::string(kInstallSha256Section) +
           "] is not 64 hexadecimal digits";
  }
  std::string actual;
  try {
    actual = FileDigest(archivePath);
  } catch (const ka::Exception& error) {
    return "the downloaded file could not be read: " + std::string(error.what());
  }
  if (actual != expected)
    return "\"" + name + "\" has the SHA-256 digest " + actual + ", not " + expected;
  return "";
}

}  // namespace vx
