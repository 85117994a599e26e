// Bound images as a slot loads and draws them: from the drawing itself, in
// memory, with no file written anywhere on the way.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "common/PathText.h"
#include "jww/BindImageTestSupport.h"
#include "support/EngineFixture.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"
#include "viewer/Composition.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

// TMPDIR pointed at a folder of the test's own while it lives.
class PrivateTmpdir {
 public:
  explicit PrivateTmpdir(fs::path dir) : dir_(std::move(dir)) {
    fs::create_directories(dir_);
    if (const char* old = getenv("TMPDIR")) old_ = old, hadOld_ = true;
    setenv("TMPDIR", dir_.c_str(), 1);
  }
  ~PrivateTmpdir() {
    if (hadOld_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  PrivateTmpdir(const PrivateTmpdir&) = delete;
  PrivateTmpdir& operator=(const PrivateTmpdir&) = delete;

 private:
  fs::path dir_;
  std::string old_;
  bool hadOld_ = false;
};

// Every file below root.
std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_directory()) files.push_back(e.path().string());
  }
  return files;
}

test::Bytes PngOf(const QImage& img) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return test::Bytes(bytes.begin(), bytes.end());
}

// A version-700 drawing whose one text places `ref` 40 x 30 mm at the origin.
test::Bytes Placing(const std::u16string& ref,
                    const std::vector<std::pair<std::string, test::Bytes>>& images) {
  TJwwData proto;
  test::ShowAllLayers(proto);
  test::JwwBuilder b(700);
  b.Header(proto).Count(1).Moji(test::MakeMoji(ref, 0, 0, 3)).Count(0);
  b.BindImages(images);
  return b.bytes();
}

QImage Drawn(const TSlot& slot) {
  TViewState view;
  SetView(view, -5, -5, 4, 200, 160);
  return RenderLayer(slot, view, std::nullopt);
}

TEST(BoundImageLoad, DrawsAsTheSameImageFromAFileAndWritesNothing) {
  test::TempFolder root("quenlo-bound-load");
  const PrivateTmpdir tmpdir(root.path() / "tmp");
  QImage picture(8, 6, QImage::Format_ARGB32);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) picture.setPixelColor(x, y, QColor(30 * x, 40 * y, 200));
  }
  const test::Bytes png = PngOf(picture);
  const fs::path drawings = root.path() / "drawings";
  fs::create_directories(drawings);
  test::WriteFileBytes(drawings / "pic.png", png);
  const fs::path bound = drawings / "bound.jww", placed = drawings / "placed.jww";
  test::WriteFileBytes(bound,
                       Placing(u"^@BM%temp%pic.png,40,30", {{"pic.png.gz", test::MakeGzip(png)}}));
  test::WriteFileBytes(placed, Placing(u"^@BM" + PathToStr(drawings / "pic.png") + u",40,30", {}));
  LoadOutcome fromMemory = LoadDrawing({PathToStr(bound), {}, {}});
  LoadOutcome fromFile = LoadDrawing({PathToStr(placed), {}, {}});
  ASSERT_TRUE(fromMemory.drawing && fromFile.drawing);
  const QImage a = Drawn(*fromMemory.drawing);
  const QImage b = Drawn(*fromFile.drawing);

  EXPECT_EQ(a, b);
  // The picture is there: its blue shows in the layer.
  EXPECT_EQ(a.pixelColor(50, 80).blue(), 200);
  // A second draw takes the image decoded by the first.
  EXPECT_EQ(Drawn(*fromMemory.drawing), a);
  EXPECT_TRUE(FilesUnder(root.path() / "tmp").empty());
}

}  // namespace
}  // namespace quenlo
