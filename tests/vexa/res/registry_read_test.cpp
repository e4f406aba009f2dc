/*
 * Checks how a registry value is read by a textual key path whose first part names the root, with
 * a default for whatever cannot be read. Each table row runs against a fresh registry kept in an
 * ini file in a scratch directory, filled by the fixture and passed to the function explicitly.
 */
#include "vexa/res/registry_read.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ScratchDirectory;

struct RegistryCase {
  const char* name;
  const char* keyPath;
  const char* valueName;
  const char* expected;
};

class RegistryRead : public ::testing::TestWithParam<RegistryCase> {
 protected:
  RegistryRead() {
    // An empty value name denotes the key's own default value. "Path" exists under both roots with
    // different texts, so a mixed-up root would show.
    registry_.WriteString(plat::RegistryRoot::LocalMachine, "Software\\X", "", "key default");
    registry_.WriteString(plat::RegistryRoot::LocalMachine, "Software\\X", "Path", "/srv/x");
    registry_.WriteString(plat::RegistryRoot::CurrentUser, "Software\\X", "Path", "/home/x");
    registry_.WriteDword(plat::RegistryRoot::CurrentUser, "Software\\X", "Left", 5);
  }

  ScratchDirectory dir_;
  // Declared after dir_, whose path it needs.
  plat::Registry registry_{dir_ / "registry.ini"};
};

TEST_P(RegistryRead, GivesTheValueOrTheDefault) {
  EXPECT_EQ(ReadRegistryString(GetParam().keyPath, GetParam().valueName, "dflt", registry_),
            GetParam().expected);
}

// "(DEFAULT)" in any case selects the value with the empty name. A path without a known root, or
// without a backslash after it, gives the default instead of an error. The DWORD 5 in "Left" is
// not converted to text.
INSTANTIATE_TEST_SUITE_P(
    Table, RegistryRead,
    ::testing::Values(
        RegistryCase{"NamedValue", "HKEY_LOCAL_MACHINE\\Software\\X", "Path", "/srv/x"},
        RegistryCase{"RootInAnyCase", "hkey_local_machine\\Software\\X", "Path", "/srv/x"},
        RegistryCase{"DefaultValueInAnyCase", "hkey_local_machine\\Software\\X", "(DEFAULT)",
                     "key default"},
        RegistryCase{"OtherRoot", "HKEY_CURRENT_USER\\Software\\X", "Path", "/home/x"},
        RegistryCase{"NoRoot", "SOFTWARE\\X", "Path", "dflt"},
        RegistryCase{"UnknownRoot", "HKEY_CURRENT_CONFIG\\Software\\X", "Path", "dflt"},
        RegistryCase{"NoBackslash", "HKEY_LOCAL_MACHINE", "Path", "dflt"},
        RegistryCase{"MissingValue", "HKEY_LOCAL_MACHINE\\Software\\X", "Other", "dflt"},
        RegistryCase{"MissingKey", "HKEY_LOCAL_MACHINE\\Software\\Y", "Path", "dflt"},
        RegistryCase{"NotAString", "HKEY_CURRENT_USER\\Software\\X", "Left", "dflt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
