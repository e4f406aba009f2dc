#include "vexa/res/multi_vxa.h"

#include <gtest/gtest.h>

#include <map>

#include "ka/ark_reader.h"
#include "ka/base/memory_stream.h"
#include "platform/text/ansi_text.h"

namespace vx {
namespace {

// A part of named items in memory that counts how often it is asked.
class FakePart : public TIVxVxa {
 public:
  FakePart(std::string path, std::map<std::string, std::string> items) : path_(std::move(path)) {
    for (auto& [name, bytes] : items) items_.emplace(name, bytes);
  }

  std::string GetLocation(std::string_view name) override {
    // Goes through Contains, so asking for a location counts as well.
    return Contains(name) ? path_ + "@" + std::string(name) : std::string();
  }
  std::vector<std::string> ListNames() override {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : items_) names.push_back(name);
    return names;
  }
  std::unique_ptr<ka::Stream> OpenStream(std::string_view name) override {
    // Relies on the name being held; the set looks for the part before it opens. Not counting here
    // keeps the cache tests exact.
    return std::make_unique<ka::MemoryStream>(items_.find(std::string(name))->second);
  }
  bool Contains(std::string_view name) override {
    ++containsCalls;
    return items_.count(std::string(name)) > 0;
  }
  std::string PartPath() const override { return path_; }

  // Tests compare this before and after a call, since the absolute number depends on earlier
  // lookups.
  int containsCalls = 0;

 private:
  std::string path_;
  // Compares without regard to case, so "intro.jpg" finds "INTRO.JPG" as in a real part.
  std::map<std::string, std::string, plat::AnsiLessText> items_;
};

std::string ReadWhole(ka::Stream& stream) {
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  stream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

class MultiVxaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto base = std::make_unique<FakePart>("/c/kolt.vxa", std::map<std::string, std::string>{
                                                              {"Intro.jpg", "old intro"}, {"main.sce", "main"}});
    auto patch = std::make_unique<FakePart>("/c/KOLT.X01", std::map<std::string, std::string>{
                                                               {"INTRO.JPG", "new intro"}, {"extra.txt", "extra"}});
    // Taken before the moves below, which hand ownership to the set; the pointers are good as long
    // as set_ keeps the parts.
    base_ = base.get();
    patch_ = patch.get();
    set_.AddPart(std::move(base));
    set_.AddPart(std::move(patch));
  }

  TVxMultiVxa set_;
  FakePart* base_ = nullptr;
  FakePart* patch_ = nullptr;
};

TEST_F(MultiVxaTest, TheNewestPartThatHoldsANameWins) {
  EXPECT_EQ(ReadWhole(*set_.OpenStream("intro.jpg")), "new intro");
  // The patch lacks this name, so the search falls back to the base.
  EXPECT_EQ(ReadWhole(*set_.OpenStream("main.sce")), "main");
  EXPECT_EQ(set_.GetLocation("main.sce"), "/c/kolt.vxa@main.sce");
  EXPECT_EQ(set_.GetLocation("missing"), "");
}

TEST_F(MultiVxaTest, AnExistenceTestThenAnOpenWalksThePartsOnce) {
  EXPECT_TRUE(set_.Contains("main.sce"));
  int walked = base_->containsCalls + patch_->containsCalls;
  set_.OpenStream("main.sce");
  EXPECT_EQ(base_->containsCalls + patch_->containsCalls, walked);
}

TEST_F(MultiVxaTest, TheCacheComparesNamesWithCaseButTheWalkFindsTheSamePart) {
  TIVxVxa* first = nullptr;
  TIVxVxa* second = nullptr;
  ASSERT_TRUE(set_.FindPart("main.sce", first));
  int before = base_->containsCalls;
  ASSERT_TRUE(set_.FindPart("MAIN.SCE", second));
  // The cached "main.sce" is not taken for "MAIN.SCE", so the parts are asked again; the result is
  // the same, at the cost of a walk.
  EXPECT_GT(base_->containsCalls, before);
  EXPECT_EQ(first, second);
}

TEST_F(MultiVxaTest, AMissKeepsTheCachedName) {
  set_.Contains("main.sce");
  EXPECT_FALSE(set_.Contains("missing"));
  // Counted after the miss, which itself walks the parts. The next lookup must then be served from
  // the name cached before it.
  int before = base_->containsCalls + patch_->containsCalls;
  EXPECT_TRUE(set_.Contains("main.sce"));
  EXPECT_EQ(base_->containsCalls + patch_->containsCalls, before);
}

TEST_F(MultiVxaTest, AddingAPartClearsTheCache) {
  set_.Contains("main.sce");
  // With the old cache entry kept, the open below would still go to the base and give "main".
  set_.AddPart(std::make_unique<FakePart>("/c/kolt.x02", std::map<std::string, std::string>{{"main.sce", "patched"}}));
  EXPECT_EQ(ReadWhole(*set_.OpenStream("main.sce")), "patched");
}

TEST_F(MultiVxaTest, OpeningANameNoPartHoldsFails) {
  try {
    set_.OpenStream("nothing.jpg");
    FAIL() << "opened";
  } catch (const ka::EResourceNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource \"nothing.jpg\" not found");
  }
}

TEST_F(MultiVxaTest, ListsEveryNameOnceInTheCaseOfTheNewestPart) {
  // Four names become three: the base's "Intro.jpg" gives way to the patch's "INTRO.JPG".
  EXPECT_EQ(set_.ListNames(), (std::vector<std::string>{"extra.txt", "INTRO.JPG", "main.sce"}));
}

TEST_F(MultiVxaTest, FindsPartsByTheExtensionOfTheirPath) {
  // The extension is given without its dot and matches either way round: "x01" finds KOLT.X01 and
  // "VXA" finds kolt.vxa.
  EXPECT_TRUE(set_.HasPartWithExt("x01"));
  EXPECT_TRUE(set_.HasPartWithExt("VXA"));
  EXPECT_FALSE(set_.HasPartWithExt("x02"));
}

TEST(MultiVxa, AnEmptySetHoldsNothing) {
  TVxMultiVxa set;
  // The set makes no claim of its own to the probe name; it takes a part to hold it.
  EXPECT_FALSE(set.Contains("<DIRVXA_TEST>"));
  EXPECT_TRUE(set.ListNames().empty());
  EXPECT_THROW(set.OpenStream("a"), ka::EResourceNotFound);
}

}  // namespace
}  // namespace vx
