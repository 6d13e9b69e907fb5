// The random generator: bounded draws, repeatable seeded sources and the seam that selects one.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/rtl/random.h"

namespace {

// The source is taken by reference, so the draws move it on and a later call continues from there.
std::vector<int32_t> Draws(rtl::RandomSource& source, int count, int32_t bound) {
  std::vector<int32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(source.Below(bound));
  return draws;
}

TEST(RandomTest, DrawsStayBelowTheBoundAndReachEveryValue) {
  for (rtl::RandomSource* source : {&rtl::SystemRandom(), &rtl::SeededRandom(3)}) {
    source->Randomize();
    for (int32_t bound : {1, 2, 4, 7}) {
      // One counter for each allowed value; the two assertions on the draw also keep the index
      // below inside this vector.
      std::vector<int> seen(bound);
      for (int32_t draw : Draws(*source, 1000, bound)) {
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, bound);
        ++seen[draw];
      }
      for (int count : seen) EXPECT_GT(count, 0) << "bound " << bound;
    }
  }
}

TEST(RandomTest, BoundsBelowOneGiveZero) {
  EXPECT_EQ(rtl::SeededRandom(1).Below(0), 0);
  EXPECT_EQ(rtl::SeededRandom(1).Below(-5), 0);
}

TEST(RandomTest, DrawsBelowFourAreEvenlySpread) {
  constexpr int Count = 40000;
  std::array<int, 4> seen{};
  for (int32_t draw : Draws(rtl::SeededRandom(99), Count, 4)) ++seen[draw];
  double chiSquare = 0;
  // With 10,000 expected of each value, counts of 10,100, 9,900, 10,000 and 10,000 would give 1 +
  // 1 + 0 + 0 = 2. The seed is fixed, so the result doesn't vary from run to run.
  for (int count : seen) chiSquare += (count - Count / 4.0) * (count - Count / 4.0) / (Count / 4.0);
  EXPECT_LT(chiSquare, 16.3) << "p < 0.001 for three degrees of freedom";
}

TEST(RandomTest, SeededSourceRestartsFromItsSeed) {
  rtl::RandomSource& source = rtl::SeededRandom(42);
  const auto first = Draws(source, 50, 1000);
  source.Randomize();
  EXPECT_EQ(Draws(source, 50, 1000), first);
  // Fifty draws have been taken since Randomize, yet asking for the seed again must start the
  // sequence from its beginning.
  EXPECT_EQ(Draws(rtl::SeededRandom(42), 50, 1000), first);
  EXPECT_NE(Draws(rtl::SeededRandom(43), 50, 1000), first);
}

TEST(RandomTest, TheSeamRoutesRandomizeAndRandom) {
  const auto expected = Draws(rtl::SeededRandom(5), 20, 4);
  rtl::SetRandomSource(rtl::SeededRandom(5));
  EXPECT_EQ(&rtl::CurrentRandomSource(), &rtl::SeededRandom(5));
  // This draw moves the source off its start. Without it the test would pass even if Randomize did
  // nothing.
  rtl::Random(4);
  rtl::Randomize();
  std::vector<int32_t> drawn;
  for (int i = 0; i < 20; ++i) drawn.push_back(rtl::Random(4));
  // The source is shared by the process, so the system one is put back before the result is
  // checked.
  rtl::SetRandomSource(rtl::SystemRandom());
  EXPECT_EQ(drawn, expected);
}

}  // namespace
