#include "app/WindowFixture.h"

namespace quenlo {
namespace {

// Layer 1 shows Test6 the same before and after Test7 is loaded into slot 2:
// each slot draws with its own drawing's pens, line types and layers.
TEST_F(WindowTest, LoadingSlotTwoLeavesLayerOneAsItWas) {
  if (!HaveFixtures({"Test6.jww", "Test7.jww"})) GTEST_SKIP() << "no fixtures";
  ComparisonWindow& f = *window_;
  Overlay();  // in highlight mode both layers draw the comparison
  Choose(1, FixturePath("Test6.jww"));
  const QImage before = f.DrawingArea->image;
  ASSERT_FALSE(before.isNull());
  Choose(2, FixturePath("Test7.jww"));
  EXPECT_TRUE(f.DrawingArea->image == before) << "slot 2's drawing changed layer 1";
  EXPECT_TRUE(messages_.isEmpty());
}

}  // namespace
}  // namespace quenlo
