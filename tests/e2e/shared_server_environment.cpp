// Stops the suite's shared X server after the last test.
#include <gtest/gtest.h>

#include "x_server.h"

namespace e2e {
namespace {

class XServerEnvironment : public testing::Environment {
 public:
  void TearDown() override { XServer::StopShared(); }
};

const testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new XServerEnvironment);

}  // namespace
}  // namespace e2e
