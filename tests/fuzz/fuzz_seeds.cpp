// Writes the seed corpus of every fuzz target, one folder per target under the folder given as
// the argument: small files made by the tree's own writers from the demo course, the built-in
// program and the protocol's constants, so that fuzzing starts from what course and learner
// files hold instead of from nothing. scripts/fuzz.sh runs it before the targets.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ka/ark_cipher_constants.h"
#include "ka/base/memory_stream.h"
#include "ka/base/text_lines.h"
#include "ka/cipher_keys.h"
#include "ka/empty_wav.h"
#include "ka/stream_utils.h"
#include "platform/clock/local_time.h"
#include "platform/ini/ini_file.h"
#include "platform/registry/registry.h"
#include "support/ark_writer.h"
#include "support/audio_fixtures.h"
#include "support/course_player.h"
#include "support/course_programs.h"
#include "support/matrix_bmp_writer.h"
#include "support/picture_writer.h"
#include "support/rar_writer.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/orvasi_controller.h"
#include "vexa/dialogs/pemuli_controller.h"
#include "vexa/objects/engine_probe/engine_probe.h"
#include "vexa/objects/protocol.h"
#include "vexa/res/archive_location.h"
#include "vexa/res/reg.h"
#include "vexa/exercises/zu1_test_manager.h"
#include "vexa/res/user_data_file.h"
#include "vexa/shell/installer_texts.h"
#include "vexa/vm/builtin_bytecode.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

const fs::path kSourceDir = VEXA_SOURCE_DIR;

Files ReadFolder(const fs::path& folder) {
  Files files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = vexa_test::ReadWholeFile(entry.path());
  }
  return files;
}

// The demo course's resources, with a short spoken clip, which archives store plain.
Files DemoResources() {
  Files files = ReadFolder(kSourceDir / "demo/kolt.vxa");
  files["say_097.ogg"] = vexa_test::EncodeOggVorbis(vexa_test::Tone(2205, 1, 22050), 1, 22050);
  return files;
}

std::string PackedArchive(const Files& files, uint8_t method) {
  vexa_test::ArkWriter archive(method);
  for (const auto& [name, bytes] : files) archive.Add(name, bytes);
  return archive.Bytes();
}

std::vector<std::string> ScriptLines(const Files& resources) {
  std::vector<std::string> lines;
  for (const auto& [name, text] : resources) {
    if (!name.ends_with(".sce") && !name.ends_with(".inc")) continue;
    for (const std::string& line : vexa_test::CoursePlayer::FileLines(kSourceDir / "demo/kolt.vxa" / name)) {
      if (!line.empty()) lines.push_back(line);
    }
  }
  return lines;
}

vx::TVxRegItems LearnerItems() {
  vx::TVxRegItems items;
  items.Add({"_loginName", std::string(vx::kStringType), "Anna"});
  items.Add({"unit1.done", std::string(vx::kBoolType), "1"});
  items.Add({"cards.score", std::string(vx::kStringType), "7|12"});
  return items;
}

std::string LearnerFile() {
  ka::MemoryStream stream;
  vx::WriteUserData(stream, LearnerItems());
  return stream.Bytes();
}

// The learner file's count and strings, each after the selector byte that reads it.
std::string LearnerValues() {
  const vx::TVxRegItems items = LearnerItems();
  ka::MemoryStream stream;
  stream.WriteBuffer("\x01", 1);
  ka::WriteStreamInt(stream, items.Count());
  for (int i = 0; i < items.Count(); ++i) {
    for (const std::string& text : {items.Items(i).name, items.Items(i).type, items.Items(i).value}) {
      stream.WriteBuffer("\x00", 1);
      ka::WriteStreamString(stream, text);
    }
  }
  return stream.Bytes();
}

std::string HexBytes(const uint8_t* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", bytes[i]);
    text += pair;
  }
  return text;
}

// A keys file that names every key with the built-in values.
std::string KeysFileText() {
  using namespace ka::ark_cipher;
  return "# the built-in constants\n" + std::string(ka::kXorByteKey) + "=" + HexBytes(&kXorByte, 1) + "\n" +
         ka::kCounterModulusKey + "=" + std::to_string(kCounterModulus) + "\n" + ka::kCounterTableKey + "=" +
         HexBytes(kCounterTable.data(), kCounterTable.size()) + "\n" + ka::kSubstitutionKey + "=" +
         HexBytes(kSubstitution.data(), kSubstitution.size()) + "\n" + vx::kEngineProbeMinKey + "=" +
         std::to_string(vx::protocol::kEngineProbeMin) + "\n" + vx::kEngineProbeMaxKey + "=" +
         std::to_string(vx::protocol::kEngineProbeMax) + "\n";
}

std::string ProgramIni() {
  plat::IniFile ini;
  ini.Write(plat::kProgramIniSection, "MediaDir", "media");
  ini.Write(plat::kProgramIniSection, "UsersDir", "\"../users\\\"");
  ini.Write(plat::kProgramIniSection, "DeveloperLockCode", "4711");
  ini.Write("HKEY_CURRENT_USER", "Software\\Vexa\\Developer\\CoordinateTool", "\"/usr/local/bin/measure\"");
  return ini.Text();
}

// A registry file as the lab players leave it: uPrax registered with its six settings, Orvasi
// set up under the old base with its settings incomplete, one value of the wrong kind and one
// that reads as absent.
std::string LabPlayersRegistry() {
  vexa_test::ScratchDirectory scratch;
  plat::Registry registry(scratch / "registry.ini");
  using plat::RegistryRoot;
  plat::RegistryChanges changes;
  changes.WriteString(RegistryRoot::LocalMachine, vx::kPemuliRegistrationKey, "", "/opt/uprax/uPrax");
  changes.WriteString(RegistryRoot::LocalMachine, std::string(vx::kOrvasiOldRegistryBase) + "Setup", "Type", "Full");
  const std::string pemuliUsage = std::string(vx::kPemuliRegistryBase) + std::string(vx::kPemuliUsageSubkey);
  const std::string pemuliPosition = std::string(vx::kPemuliRegistryBase) + std::string(vx::kWindowPositionSubkey);
  changes.WriteDword(RegistryRoot::CurrentUser, pemuliUsage, "Alwaysontop", 1);
  changes.WriteDword(RegistryRoot::CurrentUser, pemuliUsage, "Window Size", 0);
  changes.WriteDword(RegistryRoot::CurrentUser, pemuliPosition, "VideoWindowX", 0xFFFFFF9C);
  changes.WriteDword(RegistryRoot::CurrentUser, pemuliPosition, "VideoWindowY", 200);
  changes.WriteDword(RegistryRoot::CurrentUser, pemuliPosition, "SmallWindowX", 300);
  changes.WriteDword(RegistryRoot::CurrentUser, pemuliPosition, "SmallWindowY", 400);
  const std::string orvasiUsage = std::string(vx::kOrvasiOldRegistryBase) + std::string(vx::kOrvasiUsageSubkey);
  const std::string orvasiPosition = std::string(vx::kOrvasiOldRegistryBase) + std::string(vx::kWindowPositionSubkey);
  changes.WriteString(RegistryRoot::CurrentUser, orvasiUsage, "Alwaysontop", "1");
  changes.WriteDword(RegistryRoot::CurrentUser, orvasiUsage, "Window Size", uint32_t{vx::kAbsentSettingValue});
  changes.WriteDword(RegistryRoot::CurrentUser, orvasiPosition, "VideoWindowX", 10);
  registry.Apply(changes);
  return vexa_test::ReadWholeFile(registry.FilePath());
}

std::string JpegPicture() {
  std::string pixels;
  for (int i = 0; i < 8 * 8 * 3; ++i) pixels += static_cast<char>(i * 5);
  return vexa_test::EncodeJpeg(8, 8, vexa_test::JpegPixels::Rgb, pixels, 75);
}

std::string MatrixPicture() {
  vx::test::TMatrixBmpFields fields;
  fields.width = 4;
  fields.height = 2;
  // Two rows of four cells as runs, each row ended, then the end of the picture.
  return vx::test::MatrixBmp(fields, std::string("\x02\x01\x02\x03\x00\x00\x04\x02\x00\x00\x00\x01", 12));
}

std::string EmptyRecording() {
  vexa_test::ScratchDirectory scratch;
  const std::string path = scratch / "empty.wav";
  ka::CreateEmptyWav(path);
  return vexa_test::ReadWholeFile(path);
}

std::string Bytes(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

constexpr std::string_view kZu1Lines =
    "//!ZU1 test lines\r\nthe <house> is big\thouse|home\tmouse|horse\r\nI <go> home\tgo\twent\r\n"
    "//an item\r\nshe <has> a cat\thas\thave|had\t\t\tq.aud\ta.aud\r\n";

// A schedule as the test manager writes it: the first items answered, right and wrong, a day
// apart.
std::string Zu1Schedule(std::string_view levels) {
  vx::TZu1TestManager manager([](std::string_view) { return ka::SplitTextLines(kZu1Lines); });
  plat::LocalDateTime now{2024, 5, 6, 7, 8, 9, 0};
  plat::SetLocalNowOverride([&now] { return now; });
  manager.Load("test.txt", "", levels);
  for (const char* id : {"0000", "0001", "0002", "0000"}) {
    manager.RecordTestAnswer(id, id[3] != '1');
    ++now.day;
  }
  plat::SetLocalNowOverride({});
  return manager.ExpireData();
}

// The test manager's input: levels, schedule, lines and operations, separated by NUL bytes.
std::string Zu1Input(std::string_view levels, std::string_view schedule, std::string_view operations) {
  return std::string(levels) + '\0' + std::string(schedule) + '\0' + std::string(kZu1Lines) + '\0' +
         std::string(operations);
}

// The values of format_text_fuzz: a kind byte and the value's bytes.
std::string IntegerValue(int64_t value) {
  std::string bytes(9, '\0');
  std::memcpy(bytes.data() + 1, &value, 8);
  return bytes;
}
std::string RealValue(double value) {
  std::string bytes(9, '\1');
  std::memcpy(bytes.data() + 1, &value, 8);
  return bytes;
}
std::string TextValue(std::string_view text) { return "\2" + std::string(1, static_cast<char>(text.size())) + std::string(text); }

// Each installer text with the values it takes, and some specifiers of other forms.
Files FormatSeeds() {
  const std::map<int, std::vector<std::string>> values = {
      {2, {TextValue("Kolt")}},
      {7, {TextValue("/opt/kolt.img")}},
      {9, {IntegerValue(42)}},
      {10, {IntegerValue(1234)}},
      {12, {IntegerValue(2), IntegerValue(5), IntegerValue(300), IntegerValue(1200)}},
      {14, {RealValue(25.5)}},
      {17, {TextValue("primary"), TextValue("http://h/kolt.x02"), IntegerValue(404), TextValue("Not Found")}},
      {22, {TextValue("Kolt")}},
      {23, {TextValue("http://h/kolt.x02")}},
  };
  Files seeds;
  for (int number = 1; number <= vx::kInstallerTextCount; ++number) {
    const auto found = values.find(number);
    const std::vector<std::string> args = found == values.end() ? std::vector<std::string>{} : found->second;
    std::string seed(1, static_cast<char>(args.size()));
    for (const std::string& arg : args) seed += arg;
    seeds["text" + std::to_string(number)] = seed + std::string(vx::kInstallerTextDefaults[number - 1]);
  }
  seeds["forms"] = "\3" + IntegerValue(-7) + RealValue(1234.5) + TextValue("abc") +
                   "[%1:-12.3e] [%2:.2s] [%0:.5d] [%x] [%u] [%n] [%m] [%g] [%%]";
  return seeds;
}

// Archives for extract_rar_fuzz: a course part, and ones the checks refuse.
Files RarSeeds() {
  using vexa_test::RarWriter;
  return {{"part.rar", RarWriter()
                           .AddFile("kolt.x02", "ARK2 part")
                           .AddDirectory("scenes")
                           .AddFile("scenes\\unit1.sce", "//!type JI3\r\nEND\r\n")
                           .Bytes()},
          {"leaving.rar", RarWriter().AddFile("a.txt", "a").AddFile("..\\b.txt", "b").Bytes()},
          {"link.rar", RarWriter().AddSymlink("media", "/etc").AddUnixEntry("fifo", 010644).Bytes()},
          {"program.rar", RarWriter().AddFile("liboggaudio.so", "x").Bytes()}};
}

// Seeds by target, each a list of files by name.
std::map<std::string, Files> Seeds() {
  const Files demo = DemoResources();
  std::map<std::string, Files> seeds;
  for (uint8_t method = 0; method <= 3; ++method) {
    const std::string archive = PackedArchive(demo, method);
    seeds["ark_reader_fuzz"]["demo-method" + std::to_string(method)] = archive;
    seeds["archive_set_fuzz"]["base-method" + std::to_string(method)] = archive;
  }
  // A base part and two patch parts, the newer replacing an item of the older.
  seeds["archive_set_fuzz"]["base-and-patches"] =
      PackedArchive(demo, 1) + PackedArchive({{"main.sce", demo.at("notes.sce")}, {"extra.txt", "one\r\ntwo"}}, 2) +
      PackedArchive({{"MAIN.SCE", demo.at("cards.sce")}}, 3);

  for (const auto& [name, text] : demo) {
    if (name.ends_with(".sce")) {
      seeds["scene_script_fuzz"][name] = std::string(1, '\0') + text;
      seeds["script_fuzz"][name] = std::string(1, '\1') + text;
    }
    if (name.ends_with(".bmp")) seeds["picture_fuzz"][name] = std::string(1, '\0') + text;
  }
  seeds["scene_script_fuzz"]["developer-main.sce"] = std::string(1, '\1') + demo.at("main.sce");
  for (const auto& [name, text] : demo) {
    if (name.ends_with("_dict.txt")) seeds["question_dictionary_fuzz"][name] = text;
  }
  seeds["config_fuzz"]["demo.cfg"] = demo.at("vexa.cfg");
  seeds["config_fuzz"]["scene-list.cfg"] = vexa_test::ReadWholeFile(kSourceDir / "demo/scene-list/kolt.vxa/vexa.cfg");
  const std::vector<std::string> lines = ScriptLines(demo);
  for (size_t i = 0; i < lines.size(); i += 3) seeds["split_params_fuzz"]["line" + std::to_string(i)] = lines[i];
  seeds["script_text_fuzz"] = {{"int", std::string("\0-2147483648", 12)},
                               {"real", "\x01" "3,25"},
                               {"keys", "\x02" "+{TAB}%f{ENTER 2}~"},
                               {"includes", "\x03#include b.inc\nline\n\n#include c.inc\n\nend"}};

  const std::string learner = LearnerFile();
  seeds["vxr1_load_fuzz"]["learner.vxr"] = learner;
  seeds["stream_string_fuzz"]["learner-values"] = LearnerValues();

  const std::string builtin = Bytes(vx::BuiltinBytecode());
  for (const char* target : {"processor_fuzz", "course_program_fuzz", "vxc_disassembler_fuzz"}) {
    seeds[target]["builtin.bin"] = builtin;
    seeds[target]["system-object.bin"] = vx::test::SystemObjectProgram(true);
  }
  for (const char* source : {"library.vxs", "startup.vxs"}) {
    seeds["vxc_compiler_fuzz"][source] = vexa_test::ReadWholeFile(kSourceDir / "bytecode" / source);
  }

  seeds["picture_fuzz"]["picture.jpg"] = std::string(1, '\0') + JpegPicture();
  seeds["matrix_bmp_fuzz"]["matrix.bmp"] = MatrixPicture();
  seeds["ini_file_fuzz"]["kolt.ini"] = ProgramIni();
  seeds["registry_file_fuzz"]["lab-players.ini"] = LabPlayersRegistry();
  seeds["keys_file_fuzz"]["built-in.keys"] = KeysFileText();
  seeds["archive_location_fuzz"] = {{"archive", vx::FormatArchiveLocation("/opt/kolt/kolt.x01", 1234, 567)},
                                    {"file", "media/voice.ogg"},
                                    {"at-in-path", vx::FormatArchiveLocation("/srv/a@b,c/kolt.vxa", 9, 0)}};
  seeds["ogg_clip_fuzz"]["mono.ogg"] = demo.at("say_097.ogg");
  seeds["ogg_clip_fuzz"]["stereo.ogg"] = vexa_test::EncodeOggVorbis(vexa_test::Tone(1000, 2, 44100), 2, 44100);
  seeds["wav_clip_fuzz"]["tone.wav"] = vexa_test::WavFile(vexa_test::Tone(300, 2, 22050), 2, 22050);
  seeds["wav_clip_fuzz"]["empty.wav"] = EmptyRecording();

  // Select five, answer three (right, wrong, right), count level 1, three hours on select five,
  // answer item 0003 right.
  const std::string_view operations("\x00\x05\x09\x01\x09\x03\x02\x30\x05\x0D" "0003", 14);
  const std::string week = "60/1440/10080";
  const std::string eight = "1/60/1440/4320/10080/20160/43200/86400";
  seeds["zu1_test_manager_fuzz"] = {
      {"week", Zu1Input(week, Zu1Schedule(week), operations)},
      {"eight-levels", Zu1Input(eight, Zu1Schedule(eight), operations)},
      {"cut-schedule", Zu1Input(week, Zu1Schedule(week).substr(5), operations)},
      {"bad-interval", Zu1Input("60/abc", "", operations)}};
  seeds["format_text_fuzz"] = FormatSeeds();
  seeds["extract_rar_fuzz"] = RarSeeds();
  seeds["install_entry_fuzz"] = {{"file", std::string(1, '\0') + "http://h/parts/kolt.x02?session=1\nscenes\\unit1.sce"},
                                 {"directory", "\1https://h/\nscenes"},
                                 {"leaving", std::string(1, '\0') + "http://h/a.rar\n..\\..\\x"},
                                 {"program", std::string(1, '\0') + "http://h/kolt.x02\nKOLT.X02"}};
  // The point (9, 9), then the list.
  const std::string point("\x09\0\0\0\x09\0\0\0", 8);
  seeds["hot_spot_list_fuzz"] = {{"two", point + "yes/0/0/10/10/no/10/0/10/10"},
                                 {"commas", point + "a,0,0,10,10,b,5"},
                                 {"malformed", point + "a/0/x/10/10/b/$A/0/5/5"}};
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  const fs::path root = argv[1];
  fs::remove_all(root);
  for (const auto& [target, files] : Seeds()) {
    fs::create_directories(root / target);
    for (const auto& [name, bytes] : files) {
      std::ofstream(root / target / name, std::ios::binary) << bytes;
    }
  }
  return 0;
}
