#include "vexa/shell/build_stamp.h"

#include <bit>
#include <cstring>

#include "platform/fs/file_stream.h"

namespace vx {
namespace {

static_assert(sizeof(double) == 8 && std::endian::native == std::endian::little,
              "the stamp is written as the machine's own double");

constexpr int kSecondsPerDay = 86400;

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // Years run from March here, so that a leap day is the last day of its year; January and
  // February belong to the year before.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // 1 March gives day 0; 29 February, as month 11, gives 337 + 28 = 365.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

double DaysSince1899(const plat::LocalDateTime& time) {
  const int64_t days = DaysFromCivil(time.year, time.month, time.day) - DaysFromCivil(1899, 12, 30);
  const double seconds =
      time.hour * 3600.0 + time.minute * 60.0 + time.second + time.millisecond / 1000.0;
  return static_cast<double>(days) + seconds / kSecondsPerDay;
}

std::optional<double> ReadBuildStamp(std::string_view path) {
  try {
    plat::FileStream file(path, plat::FileStream::Mode::OpenRead);
    if (file.Size() < kBuildStampSize) return std::nullopt;
    uint8_t bytes[kBuildStampSize];
    file.SetPosition(file.Size() - kBuildStampSize);
    file.ReadBuffer(bytes, kBuildStampSize);
    const uint32_t marker = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                            uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    if (marker != kBuildStampMarker) return std::nullopt;
    double buildTime;
    std::memcpy(&buildTime, bytes + 4, sizeof buildTime);
    return buildTime;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void AppendBuildStamp(std::string_view path, double buildTime) {
  uint8_t bytes[kBuildStampSize];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(kBuildStampMarker >> (8 * i));
  std::memcpy(bytes + 4, &buildTime, sizeof buildTime);
  plat::FileStream file(path, plat::FileStream::Mode::OpenReadWrite);
  file.SetPosition(file.Size());
  file.WriteBuffer(bytes, kBuildStampSize);
}

}  // namespace vx
