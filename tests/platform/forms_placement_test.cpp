// Centring a window on the desktop when it is first shown.
#include <gtest/gtest.h>

#include "platform/forms/placement.h"

namespace forms {
namespace {

struct PlacementCase {
  ScreenRect Desktop;
  ScreenPoint Expected;
};

class Centring : public testing::TestWithParam<PlacementCase> {};

TEST_P(Centring, TakesHalfTheSpareRoomAndNeverLessThanTheDesktopsCorner) {
  EXPECT_EQ(CentredOnDesktop(GetParam().Desktop, 520, 420), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Desktops, Centring,
                         testing::Values(PlacementCase{{0, 0, 1920, 1080}, {700, 330}},
                                         PlacementCase{{0, 0, 1024, 768}, {252, 174}},
                                         PlacementCase{{0, 0, 500, 768}, {0, 174}},
                                         PlacementCase{{0, 0, 520, 300}, {0, 0}},
                                         PlacementCase{{0, 0, 1281, 1025}, {380, 302}},
                                         PlacementCase{{-1920, 0, 3840, 1080}, {-260, 330}}));

}  // namespace
}  // namespace forms
