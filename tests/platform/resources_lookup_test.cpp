// Finding embedded resources by type and name, without regard to case.
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/resources.h"

namespace {

using resources::FindResource;

// Looks up embedded resources through FindResource and checks what matches and what does not. Case
// is ignored in both type and name, but otherwise each must match in full. The last test compares
// the whole table with a list of expected entries.
TEST(FindResource, MatchesNameAndTypeWithoutRegardToCase) {
  auto stored = FindResource(resources::RT_RCDATA, "WINWAVE");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->Name, "WINWAVE");
  for (const char* name : {"winwave", "WinWave", "wINWAVE"}) {
    auto found = FindResource(resources::RT_RCDATA, name);
    ASSERT_TRUE(found.has_value()) << name;
    EXPECT_EQ(found->Name, "WINWAVE") << name;
    // The same address shows that each spelling reaches the one stored entry, not a copy of its
    // bytes.
    EXPECT_EQ(found->Bytes.data(), stored->Bytes.data()) << name;
  }
  auto byLowerType = FindResource("rcdata", "Blackwave");
  ASSERT_TRUE(byLowerType.has_value());
  EXPECT_EQ(byLowerType->Name, "BLACKWAVE");
}

TEST(FindResource, FindsNothingForAnUnknownNameOrTheWrongType) {
  EXPECT_FALSE(FindResource(resources::RT_RCDATA, "NOPE"));
  EXPECT_FALSE(FindResource(resources::RT_RCDATA, ""));
  // One letter short and, next, one letter over: neither a prefix nor a longer name matches.
  EXPECT_FALSE(FindResource(resources::RT_RCDATA, "WINWAV"));
  EXPECT_FALSE(FindResource(resources::RT_RCDATA, "WINWAVEX"));
  // The name exists, but under another type.
  EXPECT_FALSE(FindResource(resources::RT_ICON, "WINWAVE"));
  EXPECT_FALSE(FindResource(resources::RT_RCDATA, "MAINICON"));
}

TEST(EmbeddedResources, HoldEveryResourceOfTheExecutableOnce) {
  const std::pair<std::string_view, std::string_view> expected[] = {
      {resources::RT_RCDATA, "TFORM1"},    {resources::RT_RCDATA, "WINWAVE"},
      {resources::RT_RCDATA, "BLACKWAVE"}, {resources::RT_RCDATA, "M1WAVE"},
      {resources::RT_RCDATA, "M0WAVE"},    {resources::RT_RCDATA, "WHITEWAVE"},
      {resources::RT_RCDATA, "WIN1WAVE"},  {resources::RT_RCDATA, "M2WAVE"},
      {resources::RT_ICON, "MAINICON"},    {resources::RT_VERSION, "1"},
  };
  // The expected pairs are all different, so an equal count together with every pair being found
  // leaves no room for duplicates or extra entries.
  ASSERT_EQ(resources::EmbeddedResources().size(), std::size(expected));
  for (const auto& [type, name] : expected) {
    auto found = FindResource(type, name);
    ASSERT_TRUE(found.has_value()) << name;
    EXPECT_FALSE(found->Bytes.empty()) << name;
  }
}

}  // namespace
