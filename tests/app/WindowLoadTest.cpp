#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "app/WindowFixture.h"
#include "attributes/UnitGraAtt.h"
#include "common/Numeric.h"
#include "jww/JwwUnit.h"
#include "viewer/Composition.h"

namespace quenlo {
namespace {

const QString kPartial =
    QStringLiteral("メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。");

int NonWhitePixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  return n;
}

struct View {
  double xmin, ymin, xmax, ymax, scale;
  static View Of(const TViewState& v) {
    return {v.WinXmin, v.WinYmin, v.WinXmax, v.WinYmax, v.WinScale};
  }
  bool operator==(const View&) const = default;
};

class WindowLoadTest : public WindowTest {
 protected:
  void SetUp() override {
    if (!HaveFixtures({"Test1.jww", "Test2.jww"})) GTEST_SKIP() << "no fixtures";
    WindowTest::SetUp();
  }

  // The fitted view shows the extents at 90 % of the tighter direction.
  void ExpectFittedToExtents() {
    const double fx = (Ext().DrawXmax - Ext().DrawXmin) / (V().WinXmax - V().WinXmin);
    const double fy = (Ext().DrawYmax - Ext().DrawYmin) / (V().WinYmax - V().WinYmin);
    EXPECT_NEAR(std::max(fx, fy), 0.9, 1e-9);
    EXPECT_NEAR((V().WinXmin + V().WinXmax) / 2, (Ext().DrawXmin + Ext().DrawXmax) / 2, 1e-6);
    EXPECT_NEAR((V().WinYmin + V().WinYmax) / 2, (Ext().DrawYmin + Ext().DrawYmax) / 2, 1e-6);
  }

  // A slot's pens are those of its own drawing.
  static void ExpectPensOf(const TSlot& slot) {
    for (int pen = 1; pen <= 8; ++pen) {
      EXPECT_EQ(slot.Att.GetAttrColcol(pen), WinColorToColor(slot.Doc.EntCol[pen].aPrtPenColor))
          << pen;
    }
  }
  // The extents the view fits are those of doc.
  void ExpectExtentsOf(const TJwwData& doc) {
    const TDrawBox again = doc.GetMinMaxZahyo(TDrawBox::Of(-1, -1, 1, 1));
    EXPECT_EQ(Ext().DrawXmin, again.DrawXmin);
    EXPECT_EQ(Ext().DrawYmin, again.DrawYmin);
    EXPECT_EQ(Ext().DrawXmax, again.DrawXmax);
    EXPECT_EQ(Ext().DrawYmax, again.DrawYmax);
  }
};

TEST_F(WindowLoadTest, SlotOneFitsTheViewSlotTwoKeepsIt) {
  TForm1& f = *form_;
  chosen_ << FixturePath("Test1.jww");
  f.Button1->click();
  EXPECT_EQ(f.JwType, 3);
  EXPECT_EQ(f.ComboBox1->count(), 1);
  EXPECT_EQ(f.ComboBox1->currentText(), FixturePath("Test1.jww"));
  EXPECT_EQ(Slot(1).TextVars.CurFileName, FixturePath("Test1.jww").toStdU16String());
  ExpectFittedToExtents();
  ExpectPensOf(Slot(1));
  ExpectExtentsOf(Slot(1).Doc);
  EXPECT_GT(NonWhitePixels(f.Layout1->image), 0);
  EXPECT_EQ(NonWhitePixels(f.Layout2->image), 0);  // slot 2 is still empty
  EXPECT_TRUE(f.Label2->text().startsWith(QStringLiteral("描画完了：")));
  EXPECT_EQ(f.RepBmp1, f.Layout1->image);
  EXPECT_EQ(f.Layout1->image.size(), f.Layout1->size());

  const View before = View::Of(V());
  chosen_ << FixturePath("Test2.jww");
  f.Button2->click();
  EXPECT_EQ(f.ComboBox2->count(), 1);
  EXPECT_TRUE(View::Of(V()) == before) << "loading slot 2 must not move the view";
  // Each slot keeps its own drawing's pens; the view fits the one loaded last.
  ExpectPensOf(Slot(2));
  ExpectPensOf(Slot(1));
  ExpectExtentsOf(Slot(2).Doc);
  EXPECT_GT(NonWhitePixels(f.Layout2->image), 0);
  EXPECT_TRUE(messages_.isEmpty());

  // Fitting now fits slot 2's extents.
  f.FormKeyDown(Qt::Key_Home, Qt::NoModifier);
  ExpectFittedToExtents();
}

// What the drawing area shows is what quenlo-cli writes: the two stacked layer
// widgets blend exactly as ComposeLayers does, at any pair of opacities.
TEST_F(WindowLoadTest, DrawingAreaShowsTheComposedLayers) {
  TForm1& f = *form_;
  chosen_ << FixturePath("Test1.jww") << FixturePath("Test2.jww");
  f.Button1->click();
  f.Button2->click();
  f.Panel2->SetOpacity(0.8);
  f.Panel3->SetOpacity(0.3);
  const QImage shown = f.Layout1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage composed = ComposeLayers(f.Layout1->image, 0.8, f.Layout2->image, 0.3)
                              .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), composed.size());
  int worst = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb a = shown.pixel(x, y), b = composed.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  }
  EXPECT_LE(worst, 1);
}

TEST_F(WindowLoadTest, SlotTwoAloneLeavesLayerOneEmptyAndTheViewAlone) {
  const View before = View::Of(V());
  chosen_ << FixturePath("Test1.jww");
  form_->Button2->click();
  EXPECT_EQ(form_->JwType, 3);
  EXPECT_TRUE(View::Of(V()) == before);
  EXPECT_EQ(NonWhitePixels(form_->Layout1->image), 0);
  EXPECT_EQ(form_->ComboBox1->count(), 0);
}

TEST_F(WindowLoadTest, HistoryMatchesInAnyCaseAndKeepsRefusedPaths) {
  TForm1& f = *form_;
  const QString text = dir_.filePath(QStringLiteral("notes.txt"));
  const QString fake = dir_.filePath(QStringLiteral("fake.jww"));
  const QString backup = dir_.filePath(QStringLiteral("old.jww.bak"));
  for (const QString& p : {text, fake}) {
    QFile file(p);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a drawing at all");
  }
  ASSERT_TRUE(QFile::copy(FixturePath("Test1.jww"), backup));  // a drawing, but not by name
  const QString good = FixturePath("Test1.jww");
  chosen_ << text << fake << backup << good << good.toUpper() << good.toLower() << QString();
  for (int i = 0; i < 7; ++i) f.Button1->click();

  // Refused choices stay listed; the same path in another case is not added.
  ASSERT_EQ(f.ComboBox1->count(), 4);
  EXPECT_EQ(f.ComboBox1->itemText(0), text);
  EXPECT_EQ(f.ComboBox1->itemText(2), backup);
  EXPECT_EQ(f.ComboBox1->itemText(3), good);
  EXPECT_EQ(f.ComboBox1->currentIndex(), 3);
  EXPECT_EQ(f.JwType, 3);  // only the good path loaded
  EXPECT_EQ(Slot(1).TextVars.CurFileName, good.toStdU16String());
  EXPECT_TRUE(messages_.isEmpty());

  // Choosing an entry of the history loads it; a refused one changes nothing.
  const View fitted = View::Of(V());
  f.FormKeyDown(Qt::Key_Right, Qt::NoModifier);
  f.ComboBox1Change(1);
  EXPECT_EQ(Slot(1).TextVars.CurFileName, good.toStdU16String());
  EXPECT_FALSE(View::Of(V()) == fitted);
  f.ComboBox1Change(3);
  EXPECT_TRUE(View::Of(V()) == fitted);
}

TEST_F(WindowLoadTest, DamagedFileShowsOneMessageAndWhatWasRead) {
  QFile whole(FixturePath("Test1.jww"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  const QString cut = dir_.filePath(QStringLiteral("cut.JwW"));
  QFile part(cut);
  ASSERT_TRUE(part.open(QIODevice::WriteOnly));
  part.write(bytes.left(bytes.size() * 2 / 3));
  part.close();

  chosen_ << cut;
  form_->Button1->click();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0], kPartial);
  EXPECT_EQ(form_->JwType, 3);
  EXPECT_GT(NonWhitePixels(form_->Layout1->image), 0);
}

TEST_F(WindowLoadTest, ADrawingDroppedOnARowLoadsIntoThatSlot) {
  // A drop reaches only the widget that accepted the drag entering it.
  const auto dropOn = [](QWidget* row, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(150, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(150, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &drop);
    return true;
  };
  EXPECT_TRUE(dropOn(form_->Panel3, FixturePath("Test1.jww")));
  EXPECT_EQ(form_->ComboBox2->count(), 1);
  EXPECT_EQ(form_->ComboBox1->count(), 0);
  EXPECT_GT(NonWhitePixels(form_->Layout2->image), 0);

  EXPECT_FALSE(dropOn(form_->Panel2, dir_.filePath(QStringLiteral("a.txt"))));
  EXPECT_EQ(form_->ComboBox1->count(), 0);
}

TEST_F(WindowLoadTest, SingleColourShowsWhenEitherColourPopupCloses) {
  TForm1& f = *form_;
  chosen_ << FixturePath("Test1.jww") << FixturePath("Test1.jww");
  f.Button1->click();
  f.Button2->click();
  f.ColorComboBox2->setCurrentIndex(9);  // Blue
  f.ColorComboBox2->hidePopup();
  const QImage layer2 = f.Layout2->image;
  int blueish = 0, other = 0;
  for (int y = 0; y < layer2.height(); ++y) {
    for (int x = 0; x < layer2.width(); ++x) {
      const QRgb c = layer2.pixel(x, y) & 0xFFFFFF;
      if (c == 0xFFFFFF) continue;
      // Antialiased strokes mix blue with white: red and green stay equal.
      (qRed(c) == qGreen(c) && qBlue(c) == 255 ? blueish : other)++;
    }
  }
  EXPECT_GT(blueish, 0);
  EXPECT_EQ(other, 0);
  // Slot 1 keeps the drawing's own colours.
  EXPECT_NE(f.Layout1->image, layer2);
}

}  // namespace
}  // namespace quenlo
