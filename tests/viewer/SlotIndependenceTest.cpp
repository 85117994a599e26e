#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "support/TestFiles.h"
#include "viewer/Composition.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

fs::path Fixture(const char* name) { return fs::path(QUENLO_FIXTURES_DIR) / "jww" / name; }

// A slot draws with its own drawing's pens, line types, layer states and
// background, whatever the other slot holds or loaded last. Test6 and Test7
// differ in all of them.
class SlotIndependenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Fixture("Test6.jww")) || !fs::exists(Fixture("Test7.jww"))) {
      GTEST_SKIP() << "no fixtures";
    }
  }

  // Slot `slot` of a fresh session holding `own` there and `other` (if
  // any) in the other slot, loaded after it, drawn through a fixed view.
  QImage Draw(int slot, const char* own, const char* other) {
    TSession s(800, 600);
    ImportSwitches sw;
    EXPECT_FALSE(LoadRefused(LoadSlot(s, slot, Fixture(own).u16string(), sw)));
    ViewFit(s.View, s.Slot(slot).Draw);
    const TViewState view = s.View;
    if (other != nullptr) {
      EXPECT_FALSE(LoadRefused(LoadSlot(s, 3 - slot, Fixture(other).u16string(), sw)));
    }
    return RenderLayer(s.Slot(slot), view, std::nullopt);
  }
};

TEST_F(SlotIndependenceTest, ASlotDrawsTheSameWhateverTheOtherHolds) {
  const struct {
    int slot;
    const char *own, *other;
  } cases[] = {{1, "Test6.jww", "Test7.jww"}, {2, "Test7.jww", "Test6.jww"},
               {1, "Test7.jww", "Test6.jww"}, {2, "Test6.jww", "Test7.jww"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + c.own);
    const QImage alone = Draw(c.slot, c.own, nullptr);
    const QImage beside = Draw(c.slot, c.own, c.other);
    ASSERT_FALSE(alone.isNull());
    EXPECT_TRUE(alone == beside) << "the other slot's drawing changed this one";
  }
}

}  // namespace
}  // namespace quenlo
