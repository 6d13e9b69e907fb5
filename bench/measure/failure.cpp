// Ending a measuring program on a Failure, after its servers have been stopped.
#include "failure.h"

#include <cstdio>

namespace measure {

void Fail(const std::string& why) { throw Failure(why); }

int RunMeasuring(const char* program, int (*measuring)(int argc, char** argv), int argc,
                 char** argv) {
  try {
    return measuring(argc, argv);
  } catch (const Failure& failure) {
    std::fprintf(stderr, "%s: %s\n", program, failure.what());
    return 1;
  }
}

}  // namespace measure
