#include "platform/picture/bmp_decoder.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace plat {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

[[noreturn]] void Invalid(const char* reason) {
  throw EPictureError(std::string(kInvalidBitmapText) + " (" + reason + ")");
}

// The bytes of the file with bounds-checked little-endian reads.
class Bytes {
 public:
  Bytes(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}

  size_t Size() const { return size_; }
  bool Holds(size_t offset, size_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }
  const uint8_t* At(size_t offset, size_t count) const {
    if (!Holds(offset, count)) Invalid("truncated");
    return data_ + offset;
  }
  uint16_t U16(size_t offset) const {
    const uint8_t* p = At(offset, 2);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
  }
  uint32_t U32(size_t offset) const {
    const uint8_t* p = At(offset, 4);
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

struct Header {
  int64_t width = 0;
  int64_t height = 0;  // rows; negative in the file for top-down pictures
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kRgb;
  std::array<uint32_t, 3> masks{};  // red, green, blue for bit fields
  // Both offsets count from the start of the file, not from the end of a header.
  size_t paletteOffset = 0;
  size_t paletteEntrySize = 4;
  size_t paletteCount = 0;
  size_t pixelOffset = 0;
};

Header ReadHeader(const Bytes& bytes) {
  if (!bytes.Holds(0, kFileHeaderSize + 4) || bytes.At(0, 2)[0] != 'B' ||
      bytes.At(0, 2)[1] != 'M') {
    Invalid("not a bitmap file");
  }
  Header header;
  header.pixelOffset = bytes.U32(10);
  uint32_t headerSize = bytes.U32(kFileHeaderSize);
  size_t info = kFileHeaderSize;
  if (headerSize == kCoreHeaderSize) {
    header.width = bytes.U16(info + 4);
    header.height = bytes.U16(info + 6);
    header.bits = bytes.U16(info + 10);
    header.paletteEntrySize = 3;
  } else if (headerSize >= kInfoHeaderSize && headerSize <= 1024) {
    header.width = static_cast<int32_t>(bytes.U32(info + 4));
    header.height = static_cast<int32_t>(bytes.U32(info + 8));
    header.bits = bytes.U16(info + 14);
    header.compression = bytes.U32(info + 16);
    header.paletteCount = bytes.U32(info + 32);
    if (header.compression == kBitFields) {
      for (size_t i = 0; i < 3; ++i) header.masks[i] = bytes.U32(info + kInfoHeaderSize + 4 * i);
      // An info header of 40 bytes has the three masks after it; later versions hold them inside.
      if (headerSize == kInfoHeaderSize) headerSize += 12;
    }
  } else {
    Invalid("unknown header");
  }
  header.paletteOffset = info + headerSize;
  if (header.height < 0) {
    header.topDown = true;
    header.height = -header.height;
  }
  if (header.width <= 0 || header.height <= 0) Invalid("no pixels");
  if (header.width * header.height > kMaxPicturePixels) Invalid("too large");
  if (header.bits <= 8) {
    if (header.paletteCount == 0 || header.paletteCount > (size_t{1} << header.bits)) {
      header.paletteCount = size_t{1} << header.bits;
    }
    // Writers that store fewer entries than the bit count allows say so by where the pixels begin.
    if (header.pixelOffset >= header.paletteOffset) {
      header.paletteCount =
          std::min(header.paletteCount,
                   (header.pixelOffset - header.paletteOffset) / header.paletteEntrySize);
    }
  } else {
    header.paletteCount = 0;
  }
  return header;
}

void CheckFormat(const Header& header) {
  switch (header.compression) {
    case kRgb:
      if (header.bits != 1 && header.bits != 4 && header.bits != 8 && header.bits != 16 &&
          header.bits != 24 && header.bits != 32) {
        Invalid("unsupported bit count");
      }
      return;
    case kRle8:
    case kRle4:
      if (header.bits != (header.compression == kRle8 ? 8 : 4))
        Invalid("compression does not match the bit count");
      if (header.topDown) Invalid("compressed pictures cannot be top-down");
      return;
    case kBitFields:
      if (header.bits != 16 && header.bits != 32) Invalid("bit fields need 16 or 32 bits");
      for (uint32_t mask : header.masks) {
        if (mask == 0) Invalid("empty bit field");
      }
      return;
    default: Invalid("unsupported compression");
  }
}

// The palette as a colour table of 256 entries, so every index in the pixels has a colour.
QVector<QRgb> ReadPalette(const Bytes& bytes, const Header& header) {
  QVector<QRgb> table(256, qRgb(0, 0, 0));
  const uint8_t* entries =
      bytes.At(header.paletteOffset, header.paletteCount * header.paletteEntrySize);
  for (size_t i = 0; i < header.paletteCount; ++i) {
    const uint8_t* entry = entries + i * header.paletteEntrySize;
    table[static_cast<int>(i)] = qRgb(entry[2], entry[1], entry[0]);
  }
  return table;
}

uchar* Row(QImage& image, const Header& header, int64_t fileRow) {
  return image.scanLine(static_cast<int>(header.topDown ? fileRow : header.height - 1 - fileRow));
}

void ReadIndexedRows(const Bytes& bytes, const Header& header, size_t stride, QImage& image) {
  const uint8_t* pixels = bytes.At(header.pixelOffset, stride * static_cast<size_t>(header.height));
  const int perByte = 8 / header.bits;
  const int mask = (1 << header.bits) - 1;
  for (int64_t y = 0; y < header.height; ++y) {
    const uint8_t* source = pixels + static_cast<size_t>(y) * stride;
    uchar* target = Row(image, header, y);
    for (int64_t x = 0; x < header.width; ++x) {
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and x = 1
      // gives shift 0; at 1 bit, x = 0 gives shift 7.
      int shift = 8 - header.bits * (1 + static_cast<int>(x % perByte));
      target[x] = static_cast<uchar>(source[x / perByte] >> shift & mask);
    }
  }
}

// The value of one bit field scaled to 0..255.
uint8_t FieldValue(uint32_t pixel, uint32_t mask) {
  int shift = __builtin_ctz(mask);
  // 64 bits, because a wide mask times 255 would overflow 32. For mask 0x03E0 the shift is 5 and
  // the maximum 31, so a field of 16 becomes 16 * 255 / 31 = 131.
  uint64_t value = (pixel & mask) >> shift;
  uint64_t maximum = mask >> shift;
  return static_cast<uint8_t>(value * 255 / maximum);
}

void ReadRgbRows(const Bytes& bytes, const Header& header, size_t stride, QImage& image) {
  std::array<uint32_t, 3> masks = header.masks;
  if (header.compression == kRgb && header.bits == 16) masks = {0x7C00, 0x03E0, 0x001F};
  const uint8_t* pixels = bytes.At(header.pixelOffset, stride * static_cast<size_t>(header.height));
  const size_t pixelBytes = static_cast<size_t>(header.bits / 8);
  for (int64_t y = 0; y < header.height; ++y) {
    const uint8_t* source = pixels + static_cast<size_t>(y) * stride;
    auto* target = reinterpret_cast<QRgb*>(Row(image, header, y));
    for (int64_t x = 0; x < header.width; ++x) {
      const uint8_t* p = source + static_cast<size_t>(x) * pixelBytes;
      if (header.compression == kRgb && header.bits >= 24) {
        target[x] = qRgb(p[2], p[1], p[0]);
      } else {
        uint32_t value = p[0] | p[1] << 8;
        if (pixelBytes == 4)
          value |= static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        target[x] = qRgb(FieldValue(value, masks[0]), FieldValue(value, masks[1]),
                         FieldValue(value, masks[2]));
      }
    }
  }
}

// Run-length data: pairs of a count and a value, or an escape (0) followed by end of line (0),
// end of picture (1), a move (2, dx, dy) or a count of literal pixels padded to a 16-bit
// boundary. Pixels outside the picture are dropped; data that ends before the last row is damage.
void ReadRunLengthRows(const Bytes& bytes, const Header& header, QImage& image) {
  const bool fourBits = header.compression == kRle4;
  size_t at = header.pixelOffset;
  int64_t x = 0;
  int64_t y = 0;
  auto put = [&](uint8_t index) {
    if (x < header.width && y < header.height) Row(image, header, y)[x] = index;
    ++x;
  };
  while (y < header.height) {
    if (!bytes.Holds(at, 2)) Invalid("truncated");
    const uint8_t count = bytes.At(at, 2)[0];
    const uint8_t value = bytes.At(at, 2)[1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i)
        put(fourBits ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      const uint8_t* move = bytes.At(at, 2);
      at += 2;
      x += move[0];
      y += move[1];
    } else {
      size_t dataBytes = fourBits ? (value + 1u) / 2 : value;
      const uint8_t* literal = bytes.At(at, dataBytes);
      for (int i = 0; i < value; ++i)
        put(fourBits ? (i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 0x0F) : literal[i]);
      at += dataBytes + dataBytes % 2;
    }
  }
}

}  // namespace

Bitmap DecodeBmp(const void* data, size_t size) {
  Bytes bytes(data, size);
  Header header = ReadHeader(bytes);
  CheckFormat(header);
  const bool indexed = header.bits <= 8;
  QImage image(static_cast<int>(header.width), static_cast<int>(header.height),
               indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
  // QImage reports a failed allocation as a null image instead of throwing.
  if (image.isNull()) Invalid("not enough memory");
  // File rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits need 15 bytes, and (120 +
  // 31) / 32 * 4 gives 16.
  const size_t stride = static_cast<size_t>((header.width * header.bits + 31) / 32 * 4);
  if (indexed) {
    image.setColorTable(ReadPalette(bytes, header));
    if (header.compression == kRgb) {
      ReadIndexedRows(bytes, header, stride, image);
    } else {
      // A new QImage holds undefined pixels, and run-length data may skip some through moves or
      // early line ends.
      image.fill(0);
      ReadRunLengthRows(bytes, header, image);
    }
  } else {
    ReadRgbRows(bytes, header, stride, image);
  }
  return Bitmap(image);
}

}  // namespace plat
