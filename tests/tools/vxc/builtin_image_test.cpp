// The built-in program as the build makes it: the image linked into the player, the same file
// with its map beside the executables, and the director running it.

#include <gtest/gtest.h>

#include <string>

#include "disassembler.h"
#include "image_map.h"
#include "ka/base/memory_stream.h"
#include "tools/vxc/snippet_world.h"
#include "vexa/objects/protocol.h"
#include "vexa/vm/builtin_bytecode.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/director.h"
#include "vexa/vm/vxbc_file.h"
#include "vexa/vm/object_manager.h"
#include "support/scratch_directory.h"

namespace vxc::test {
namespace {

// Copies the linked bytes into a string, zero bytes included because the length is passed, so that
// they can be compared with file contents and given to the header reader, the disassembler and the
// stream.
std::string BuiltinFile() {
  const std::span<const uint8_t> bytes = vx::BuiltinBytecode();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

ImageMap BuiltinMap() {
  const std::optional<ImageMap> map = ImageMap::Parse(vexa_test::ReadWholeFile(VEXA_RUNTIME_DIR "/builtin.map"));
  if (!map) ADD_FAILURE() << "builtin.map is missing or no map";
  return map.value_or(ImageMap{});
}

TEST(BuiltinImage, TheFileBesideTheExecutablesIsTheLinkedImage) {
  EXPECT_EQ(vexa_test::ReadWholeFile(VEXA_RUNTIME_DIR "/builtin.bin"), BuiltinFile());
}

TEST(BuiltinImage, TheHeaderAndTheMapAgree) {
  const std::string file = BuiltinFile();
  const std::optional<vx::VxbcFile> split = vx::SplitVxbcFile(file);
  ASSERT_TRUE(split.has_value());
  const vx::VxbcHeader& header = split->header;
  EXPECT_EQ(header.magic, vx::kVxbcMagic);
  EXPECT_EQ(header.version, vx::kVxbcVersion);
  EXPECT_EQ(header.imageSize, static_cast<int32_t>(split->image.size()));
  const ImageMap map = BuiltinMap();
  EXPECT_EQ(header.initRoutine, map.init);
  EXPECT_EQ(header.finalRoutine, map.final);
  ASSERT_NE(map.Find("main"), nullptr);
  ASSERT_NE(map.Find(".init"), nullptr);
  EXPECT_EQ(map.Find(".init")->address, header.initRoutine);
}

TEST(BuiltinImage, DisassemblesWholly) {
  const ImageMap map = BuiltinMap();
  const std::string listing = Disassemble(BuiltinFile(), DisassemblyNotes{&map, nullptr});
  EXPECT_NE(listing.find("\n; routine main\n"), std::string::npos);
  // No "db $" may appear anywhere in the listing; when one does, the whole listing is printed to
  // show where.
  EXPECT_EQ(listing.find("db $"), std::string::npos) << listing;
}

// Refuses every directory and resource, which leaves the director only the built-in image to load.
// Each open returns a new stream, so a second start reads from the beginning again.
class BuiltinImageOnly final : public vx::StartEnvironment {
 public:
  std::string MediaDirectory() override { return "/no/such/media"; }
  bool DirectoryExists(std::string_view) override { return false; }
  bool SetCurrentDirectory(std::string_view) override { return false; }
  bool ResourceExists(std::string_view) override { return false; }
  std::unique_ptr<ka::Stream> OpenResource(std::string_view) override { return nullptr; }
  std::unique_ptr<ka::Stream> OpenBuiltinResource(std::string_view name) override {
    EXPECT_EQ(name, vx::kBuiltinBytecodeName);
    return std::make_unique<ka::MemoryStream>(BuiltinFile());
  }
};

class DirectorRunsTheBuiltinImage : public ::testing::Test {
 protected:
  DirectorRunsTheBuiltinImage() {
    // Exit requests are recorded in exitCodes. The handler captures this, so the destructor must
    // remove it before the fixture's memory goes away.
    vx::SetProgramExitForTesting([this](int code) { exitCodes.push_back(code); });
  }
  ~DirectorRunsTheBuiltinImage() override { vx::SetProgramExitForTesting(nullptr); }

  void Start(FakeSystemSetup setup) {
    director = std::make_unique<vx::TVxDirector>(
        nullptr,
        [this, setup](const vx::TVxContext& context) {
          auto created =
              std::make_unique<vx::TVxObjectManager>(context, TestClassFactory(log, setup));
          // Keeps a plain pointer for inspection while ownership passes to the caller. It dangles
          // once that manager is destroyed, until another Start sets it.
          manager = created.get();
          return created;
        },
        environment);
    director->Start();
  }

  // Needs a started director, because manager is null before that. The comparison yields 0 or 1,
  // so the sum is the number of String objects.
  int LiveStrings() const {
    int count = 0;
    for (int i = 0; i < manager->Count(); ++i)
      count += manager->GetObject(i).ClassIndex() == vx::protocol::String::kClass;
    return count;
  }

  plat::InstalledRecordingDialogs boxes;
  BuiltinImageOnly environment;
  MessageLog log;
  std::vector<int> exitCodes;
  vx::TVxObjectManager* manager = nullptr;
  // Declared last and therefore destroyed first, while the environment and log it was started with
  // still exist.
  std::unique_ptr<vx::TVxDirector> director;
};

// Without "vexa.cfg" the defaults stand; the course has no "main.sce" either, so the first scene
// is the generated scene list.
TEST_F(DirectorRunsTheBuiltinImage, SetsTheTitleAndGoesToTheFirstScene) {
  Start({});
  EXPECT_TRUE(exitCodes.empty());
  // The log is compared whole, so an extra, missing or reordered message fails too.
  EXPECT_EQ(log, (MessageLog{"resExists:vexa.cfg", "setTitle:(productTitle not defined)", "resExists:main.sce",
                             "logMsg:<SCENE> main.sce", "setSysOption:drawDebugCenterPoints=false",
                             "transitionTo:scene"}));
  EXPECT_EQ(manager->GetObject(0).ClassIndex(), vx::protocol::System::kClass);
  EXPECT_EQ(director->Stack().Size(), 0);
}

// The refusal and the whole start-up leave the same String objects behind: the str globals'.
TEST_F(DirectorRunsTheBuiltinImage, RefusesAnOldEngine) {
  Start({});
  // The accepted start gives the baseline; a String left over on the refusal path would raise the
  // later counts above it.
  const int globalStrings = LiveStrings();
  const std::string refusal =
      "msgBox:Error: This application's bytecode requires KOLT.EXE build 19 or newer.";
  // Either condition is enough for a refusal: level 18 is too low even with the probe answered, 24
  // is refused without the probe, and an empty level is refused with it.
  for (const FakeSystemSetup& setup :
       {FakeSystemSetup{"18", true}, FakeSystemSetup{"24", false}, FakeSystemSetup{"", true}}) {
    SCOPED_TRACE(setup.engineLevel +
                 (setup.answersProbe ? " with the probe" : " without the probe"));
    // Cleared before the old director goes, so a message sent during its destruction would also
    // break the comparison below.
    log.clear();
    director.reset();
    Start(setup);
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_EQ(log, MessageLog{refusal});
    EXPECT_EQ(LiveStrings(), globalStrings);
  }
}

TEST_F(DirectorRunsTheBuiltinImage, AcceptsTheLowestLevel) {
  Start({"19", true});
  // Guards the index below; a refused start logs one entry and stops here.
  ASSERT_GE(log.size(), 2U);
  EXPECT_EQ(log[1], "setTitle:(productTitle not defined)");
}

}  // namespace
}  // namespace vxc::test
