// quenlo-cli draws each slot with its own drawing's look: a drawing renders
// the same pixels whether or not another drawing shares the picture.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

TEST(CliSlotIndependence, ADrawingRendersTheSameBesideAnother) {
  const fs::path dir = fs::path(QUENLO_FIXTURES_DIR) / "jww";
  const std::string t6 = (dir / "Test6.jww").string(), t7 = (dir / "Test7.jww").string();
  for (const std::string& f : {t6, t7}) {
    if (!fs::exists(f)) GTEST_SKIP() << "no fixtures";
  }
  test::TempFolder temp;
  int runs = 0;
  const auto render = [&](const std::vector<std::string>& args) {
    const std::string png = (temp.path() / ("out" + std::to_string(++runs) + ".png")).string();
    std::vector<std::string> all = args;
    // The paper of slot 1: the same view with or without slot 2 (a fit would
    // take in slot 2's drawing too).
    all.insert(all.end(), {"-o", png, "--size", "800x600", "--view", "paper"});
    const test::CliRun r = test::RunCli(all, temp.path() / "err.txt");
    EXPECT_EQ(r.code, 0) << r.err;
    return QImage(QString::fromStdString(png));
  };
  // Slot 2 hidden: slot 1 alone shows, with and without a drawing in slot 2.
  const QImage alone = render({"render", t6, "--opacity1", "1", "--opacity2", "0"});
  const QImage beside = render({"render", t6, t7, "--opacity1", "1", "--opacity2", "0"});
  ASSERT_FALSE(alone.isNull());
  EXPECT_NE(alone.pixel(0, 0), 0u);
  EXPECT_TRUE(alone == beside) << "Test7 in slot 2 changed how Test6 is drawn";
}

}  // namespace
}  // namespace quenlo
