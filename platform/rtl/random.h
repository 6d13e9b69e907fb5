// The run time library's pseudo-random generator, behind a seam that tests can seed.
#pragma once

#include <cstdint>

namespace rtl {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Seeds the generator from the clock; called once per run.
  virtual void Randomize() = 0;
  // A whole number drawn uniformly from 0 to bound - 1; 0 for a bound below 1.
  virtual int32_t Below(int32_t bound) = 0;
};

// The generator the program uses: a modern engine and an unbiased distribution.
RandomSource& SystemRandom();

// A generator whose Randomize always restarts from the given seed, for repeatable tests. Each
// call gives the one generator kept for that seed, restarted from it.
RandomSource& SeededRandom(uint64_t seed);

// The source that Randomize and Random use; the system generator unless a test sets another.
void SetRandomSource(RandomSource& source);
RandomSource& CurrentRandomSource();

void Randomize();
int32_t Random(int32_t bound);

}  // namespace rtl
