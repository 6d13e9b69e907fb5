// The pseudo-random generator: a 64-bit Mersenne Twister with an unbiased uniform draw.
#include "platform/rtl/random.h"

#include <chrono>
#include <map>
#include <random>

namespace rtl {

namespace {

// Draws random numbers from the source `current` points at, or from the clock-seeded one while it
// is null. Both sources share one engine and draw, and differ in how Randomize seeds them. Until
// Randomize is called, the clock-seeded source runs from the engine's default seed and repeats its
// sequence.
class EngineSource : public RandomSource {
 public:
  int32_t Below(int32_t bound) override {
    // The distribution needs its lower limit no greater than its upper one, which a bound of 0
    // would break.
    if (bound < 1) return 0;
    return std::uniform_int_distribution<int32_t>(0, bound - 1)(engine_);
  }

 protected:
  std::mt19937_64 engine_;
};

class ClockSeededSource : public EngineSource {
 public:
  void Randomize() override {
    engine_.seed(static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  }
};

class FixedSeedSource : public EngineSource {
 public:
  explicit FixedSeedSource(uint64_t seed) : seed_(seed) { Randomize(); }
  void Randomize() override { engine_.seed(seed_); }

 private:
  uint64_t seed_;
};

RandomSource* current = nullptr;

}  // namespace

RandomSource& SystemRandom() {
  static ClockSeededSource source;
  return source;
}

RandomSource& SeededRandom(uint64_t seed) {
  static std::map<uint64_t, FixedSeedSource> sources;
  // Map entries never move, so references handed out earlier stay valid.
  auto [entry, inserted] = sources.try_emplace(seed, seed);
  if (!inserted) entry->second.Randomize();
  return entry->second;
}

void SetRandomSource(RandomSource& source) { current = &source; }

RandomSource& CurrentRandomSource() { return current ? *current : SystemRandom(); }

void Randomize() { CurrentRandomSource().Randomize(); }

int32_t Random(int32_t bound) { return CurrentRandomSource().Below(bound); }

}  // namespace rtl
