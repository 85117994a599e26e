// A report file that cannot be written says why in a typed reason, worded in
// English for quenlo-cli as before, and leaves nothing behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "report/ReportWrite.h"

namespace quenlo {
namespace {

TEST(ReportWrite, FailuresAreTypedAndLeaveNoFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // One maker fills the bytes and reports no trouble; the other leaves the bytes alone and returns
  // the reason as text, which SaveReportFile must turn into NotMade.
  const auto made = [](QByteArray& bytes) -> std::optional<std::string> {
    bytes = "report";
    return std::nullopt;
  };
  const auto unmade = [](QByteArray&) -> std::optional<std::string> {
    return std::string("a page cannot be added");
  };
  const struct {
    const char* what;
    QString path;
    std::function<std::optional<std::string>(QByteArray&)> make;
    ReportFailure failure;
  } cases[] = {
      {"no folder", dir.filePath(QStringLiteral("no/r.pdf")), made, ReportFailure::NotWritten},
      {"not made", dir.filePath(QStringLiteral("r.pdf")), unmade, ReportFailure::NotMade},
  };
  // For each failure the error keeps the path it was given, a non-empty detail, an English line of
  // "path: detail", and no file at that path.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ReportError> e = SaveReportFile(c.path, c.make);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->failure, c.failure);
    EXPECT_EQ(e->path, c.path);
    EXPECT_FALSE(e->detail.empty());
    EXPECT_EQ(e->English(), c.path.toStdString() + ": " + e->detail);
    EXPECT_FALSE(QFile::exists(c.path));
  }
  // After both failures the temporary folder has no entry at all, so no partial or side file was
  // left.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  EXPECT_EQ((ReportError{ReportFailure::BadName, QStringLiteral("r.txt"), {}}.English()),
            "r.txt: the name must end in .pdf or .html");
  const QString ok = dir.filePath(QStringLiteral("ok.pdf"));
  // A maker that succeeds gives no error and the file then exists.
  EXPECT_FALSE(SaveReportFile(ok, made));
  EXPECT_TRUE(QFile::exists(ok));
}

}  // namespace
}  // namespace quenlo
