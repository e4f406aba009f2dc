// The disassembler on compiled images with and without their map, and on files that no
// compiler made; the map's text format.

#include "disassembler.h"

#include <gtest/gtest.h>

#include <string>

#include "image_map.h"
#include "tools/vxc/snippet_world.h"
#include "vexa/vm/vxbc_file.h"

namespace vxc::test {
namespace {

constexpr const char* kProgram = R"(
var int counter = 7;
func int twice(int n) { return n * 2; }
proc main() { counter = twice(counter); sys.msgBox("done"); })";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Disassembler, NamesRoutinesGlobalsAndLiteralsWithTheMap) {
  const CompiledImage image = CompileSnippet(kProgram);
  const std::string listing = Disassemble(image.file, DisassemblyNotes{&image.map, nullptr});
  EXPECT_TRUE(Contains(listing, "; magic \"VXBC\"  version 0")) << listing;
  EXPECT_TRUE(Contains(listing, "\n; routine twice\n")) << listing;
  EXPECT_TRUE(Contains(listing, "\n; routine main\n")) << listing;
  EXPECT_TRUE(Contains(listing, "\n; routine .init\n")) << listing;
  EXPECT_TRUE(Contains(listing, "; twice\n")) << "a call's target is named";
  EXPECT_TRUE(Contains(listing, "; counter\n")) << "a global's address is named";
  EXPECT_TRUE(Contains(listing, "; \"done\"\n")) << "a literal's address shows its text";
  EXPECT_TRUE(Contains(listing, "\n; global counter\n")) << listing;
  EXPECT_TRUE(Contains(listing, "dd 7\n")) << listing;
  EXPECT_TRUE(Contains(listing, "db \"done\", 0\n")) << listing;
  EXPECT_FALSE(Contains(listing, "db $"))
      << "every byte of the code decodes, and the data is named";
}

TEST(Disassembler, ATableShowsItsRowCountThenItsCells) {
  const CompiledImage image =
      CompileSnippet(kProgram + std::string("\ntable routine<Value> t = { null, &noop };\n"
                                            "proc noop(int v) {}"));
  const std::string listing = Disassemble(image.file, DisassemblyNotes{&image.map, nullptr});
  EXPECT_TRUE(Contains(listing, "\n; table t\n")) << listing;
  EXPECT_TRUE(Contains(listing, "dd 2  ; rows\n")) << listing;
  EXPECT_TRUE(Contains(listing, "dd 0\n")) << listing;
  EXPECT_TRUE(Contains(listing, "  ; noop\n")) << "a routine cell names its routine";
}

TEST(Disassembler, TheListingShowsTheSourceLines) {
  const CompiledImage image = CompileSnippet(kProgram);
  EXPECT_TRUE(
      Contains(image.listing, "; snippet.vxs:3:25: func int twice(int n) { return n * 2; }\n"))
      << image.listing;
}

// Without a map every byte is read as code, in order, one instruction a line.
TEST(Disassembler, ReadsAnImageWithoutAMap) {
  const std::string image("\x20\x29\xFF\x1E\x78\x56\x34\x12\x2A\xFF\x05\x1E\x01\x02", 14);
  const std::string listing = Disassemble(vx::WriteVxbcFile(0, 0, image));
  EXPECT_EQ(listing,
            "; magic \"VXBC\"  version 0  init 00000000  final 00000000  image size 14\n"
            "\n; init routine\n\n; final routine\n"
            "00000000  20              one\n"
            "00000001  29 FF           loadc -1\n"
            "00000003  1E 78 56 34 12  loadcon 305419896\n"
            "00000008  2A              db $2A\n"
            "00000009  FF              db $FF\n"
            "0000000A  05              return\n"
            "0000000B  1E              db $1E  ; loadcon without its operand\n"
            "0000000C  01              jump\n"
            "0000000D  02              brfalse\n");
}

// A file of the image whose header has one byte changed.
std::string WithHeaderByte(size_t at, char value, std::string_view image = "") {
  std::string file = vx::WriteVxbcFile(0, 0, image);
  file[at] = value;
  return file;
}

struct OddFile {
  const char* name;
  std::string bytes;
  const char* expected;  // a line the listing must hold
};

class OddFileTest : public ::testing::TestWithParam<OddFile> {};

TEST_P(OddFileTest, GivesAListingAndNeverReadsOutside) {
  EXPECT_TRUE(Contains(Disassemble(GetParam().bytes), GetParam().expected))
      << Disassemble(GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OddFileTest,
    ::testing::Values(
        OddFile{"Empty", "", "; not a VXBC file: 0 bytes, shorter than the 20-byte header\n"},
        OddFile{"ShortHeader", "VXBC\1\2",
                "; not a VXBC file: 6 bytes, shorter than the 20-byte header\n"},
        OddFile{"OtherMagic", WithHeaderByte(0, 'A'), "; the magic is not \"VXBC\"\n"},
        OddFile{"SizeDisagrees", WithHeaderByte(16, 16, "\x1F"),
                "image size 16 (the file holds 1)\n"},
        OddFile{"TruncatedLoadc", vx::WriteVxbcFile(0, 0, "\x29"),
                "db $29  ; loadc without its operand\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageMap, WritesAndParsesEveryEntry) {
  const CompiledImage image = CompileSnippet(
      kProgram + std::string("\ntable (str a, int b) t = { (\"x\\r\\n\\xE9\\\"\", 1) };"));
  const std::optional<ImageMap> parsed = ImageMap::Parse(image.map.Write());
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Write(), image.map.Write());
  EXPECT_EQ(parsed->codeSize, image.map.codeSize);
  EXPECT_EQ(parsed->init, image.map.init);
  ASSERT_NE(parsed->Find("t"), nullptr);
  EXPECT_EQ(parsed->Find("t")->size, 12) << "the row count and one row of two cells";
  bool sawLiteral = false;
  for (const MapEntry& entry : parsed->entries)
    sawLiteral = sawLiteral || entry.name == "x\r\n\xE9\"";
  EXPECT_TRUE(sawLiteral);
}

TEST(ImageMap, RefusesTextThatIsNoMap) {
  for (const char* text :
       {"", "routine 0 4 main\n", "code 0 10\nroutine zz 4 main\n", "code 0 10\nliteral 0 2 \"x\n",
        "code 0 10\nglobal 0 4\n", "code 0 10\nwhatever 0 4 x\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ImageMap::Parse(text).has_value());
  }
}

}  // namespace
}  // namespace vxc::test
