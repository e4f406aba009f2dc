#include "vexa/res/file_vxa.h"

#include "vexa/res/archive_location.h"

namespace vx {

// The reader is built on *file_, so file_ must stay declared before reader_: members are built in
// that order and destroyed in reverse.
TVxFileVxa::TVxFileVxa(std::string_view path)
    : file_(std::make_unique<plat::FileStream>(path, plat::FileStream::Mode::OpenRead)),
      reader_(std::make_unique<ka::TKaArkReader>(*file_)) {}

bool TVxFileVxa::Contains(std::string_view name) { return reader_->IndexOf(name) != -1; }

std::string TVxFileVxa::GetLocation(std::string_view name) {
  int index = reader_->IndexOf(name);
  if (index < 0) return {};
  ka::TKaArkWindow window = reader_->Window(reader_->Items(index));
  return FormatArchiveLocation(file_->Path(), window.Start, window.Size);
}

std::vector<std::string> TVxFileVxa::ListNames() {
  std::vector<std::string> names;
  for (int i = 0; i < reader_->Count(); ++i) names.push_back(reader_->Names(i));
  return names;
}

std::unique_ptr<ka::Stream> TVxFileVxa::OpenStream(std::string_view name) {
  return reader_->OpenItem(name);
}

}  // namespace vx
