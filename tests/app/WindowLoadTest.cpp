#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>
#include <QWheelEvent>
#include <new>

#include "app/WindowFixture.h"
#include "attributes/UnitGraAtt.h"
#include "common/Numeric.h"
#include "jww/DrawingExtents.h"
#include "jww/JwwUnit.h"
#include "viewer/ColorKeywords.h"
#include "viewer/Composition.h"
#include "viewer/ViewWindow.h"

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
    Overlay();
  }

  // The fitted view shows the extents at 90 % of the tighter direction.
  void ExpectFittedToExtents() {
    const double fx = (Ext().DrawXmax - Ext().DrawXmin) / (V().WinXmax - V().WinXmin);
    const double fy = (Ext().DrawYmax - Ext().DrawYmin) / (V().WinYmax - V().WinYmin);
    EXPECT_NEAR(std::max(fx, fy), 0.9, 1e-9);
    EXPECT_NEAR((V().WinXmin + V().WinXmax) / 2, (Ext().DrawXmin + Ext().DrawXmax) / 2, 1e-6);
    EXPECT_NEAR((V().WinYmin + V().WinYmax) / 2, (Ext().DrawYmin + Ext().DrawYmax) / 2, 1e-6);
  }

  // The status line tells how long the drawing took, from a clock started
  // when it was asked for.
  void ExpectDrawingTimeTold() {
    const QRegularExpressionMatch time =
        QRegularExpression(QStringLiteral("^描画完了：(\\d+) ms$"))
            .match(window_->ProgressLabel->text());
    ASSERT_TRUE(time.hasMatch()) << window_->ProgressLabel->text().toStdString();
    EXPECT_LT(time.captured(1).toLongLong(), 60000);
  }

  // A slot's pens are those of its own drawing.
  static void ExpectPensOf(const TSlot& slot) {
    for (int pen = 1; pen <= 8; ++pen) {
      EXPECT_EQ(slot.Att.GetAttrColcol(pen), WinColorToColor(slot.Doc.EntCol[pen].aPrtPenColor))
          << pen;
    }
  }
  // The extents the view fits are those of the slots' documents together.
  void ExpectExtentsOf(std::initializer_list<int> which) {
    TDrawBox both;
    for (int n : which) both.Add(DrawingExtents(Slot(n).Doc, TDrawBox::Of(-1, -1, 1, 1)));
    EXPECT_EQ(Ext().DrawXmin, both.DrawXmin);
    EXPECT_EQ(Ext().DrawYmin, both.DrawYmin);
    EXPECT_EQ(Ext().DrawXmax, both.DrawXmax);
    EXPECT_EQ(Ext().DrawYmax, both.DrawYmax);
  }
};

TEST_F(WindowLoadTest, SlotOneFitsTheViewSlotTwoKeepsIt) {
  ComparisonWindow& f = *window_;
  Choose(1, FixturePath("Test1.jww"));
  EXPECT_TRUE(f.HoldsDrawing());
  EXPECT_EQ(f.Row(1).history->count(), 1);
  EXPECT_EQ(f.Row(1).history->currentText(), FixturePath("Test1.jww"));
  EXPECT_EQ(Slot(1).TextVars.CurFileName, FixturePath("Test1.jww").toStdU16String());
  ExpectFittedToExtents();
  ExpectPensOf(Slot(1));
  ExpectExtentsOf({1});
  EXPECT_GT(NonWhitePixels(OnPaper(f.DrawingArea->image)), 0);
  EXPECT_EQ(NonWhitePixels(OnPaper(f.NewLayer->image)), 0);  // slot 2 is still empty
  EXPECT_TRUE(f.ProgressLabel->text().startsWith(QStringLiteral("描画完了：")));
  EXPECT_EQ(f.DrawingArea->image.size(), f.DrawingArea->size());

  const View before = View::Of(V());
  Choose(2, FixturePath("Test2.jww"));
  EXPECT_EQ(f.Row(2).history->count(), 1);
  EXPECT_TRUE(View::Of(V()) == before) << "loading slot 2 must not move the view";
  // Each slot keeps its own drawing's pens; fitting fits both drawings.
  ExpectPensOf(Slot(2));
  ExpectPensOf(Slot(1));
  ExpectExtentsOf({1, 2});
  EXPECT_GT(NonWhitePixels(OnPaper(f.NewLayer->image)), 0);
  EXPECT_TRUE(messages_.isEmpty());

  f.KeyPressed(Qt::Key_Home, Qt::NoModifier);
  ASSERT_TRUE(Settle());
  ExpectFittedToExtents();
}

// What the drawing area shows is what quenlo-cli writes: the two stacked layer
// widgets blend exactly as ComposeLayers does, at any pair of opacities.
TEST_F(WindowLoadTest, DrawingAreaShowsTheComposedLayers) {
  ComparisonWindow& f = *window_;
  Choose(1, FixturePath("Test1.jww"));
  Choose(2, FixturePath("Test2.jww"));
  f.Row(1).SetOpacity(0.8);
  f.Row(2).SetOpacity(0.3);
  const QImage shown = f.DrawingArea->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage composed = ComposeLayers(f.DrawingArea->image, 0.8, f.NewLayer->image, 0.3)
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
  Choose(2, FixturePath("Test1.jww"));
  EXPECT_TRUE(window_->HoldsDrawing());
  EXPECT_TRUE(View::Of(V()) == before);
  EXPECT_EQ(NonWhitePixels(OnPaper(window_->DrawingArea->image)), 0);
  EXPECT_EQ(window_->Row(1).history->count(), 0);
  ExpectDrawingTimeTold();
}

// The command line names an OLD that does not load (git names /dev/null
// for a drawing just added): NEW alone is fitted, and the status line tells
// the drawing's time, not that of a clock never started.
TEST_F(WindowLoadTest, GivenDrawingsAreFittedEvenWhenOnlyNewLoads) {
  const struct {
    QString old;
    QStringList messages;  // what each message names
  } cases[] = {
      {dir_.filePath(QStringLiteral("missing.jww")), {QStringLiteral("missing.jww")}},
      {QStringLiteral("/dev/null"), {}},  // no drawing, and nothing to say
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old.toStdString());
    Close();
    Open();
    messages_.clear();
    window_->OpenGiven({c.old, FixturePath("Test1.jww")});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(messages_.size(), c.messages.size());
    for (qsizetype i = 0; i < c.messages.size(); ++i) {
      EXPECT_TRUE(messages_[i].contains(c.messages[i])) << messages_[i].toStdString();
    }
    EXPECT_EQ(window_->Row(1).history->count(), 0);
    ExpectExtentsOf({2});
    ExpectFittedToExtents();
    ExpectDrawingTimeTold();
  }
}

// Trouble goes to one bar above the drawing area, a line per message naming
// its file, never to dialogs stacked over the window; closing the bar empties
// it, and the next failure shows it again with that message alone.
TEST_F(WindowTest, FailuresShareOneMessageBarAndNoDialog) {
  const QString missing = dir_.filePath(QStringLiteral("missing.jww"));
  const QString text = dir_.filePath(QStringLiteral("notes.jww"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a drawing at all");
  file.close();
  MessageBar& bar = *window_->MessageArea;
  EXPECT_FALSE(bar.isVisible());

  window_->OpenGiven({missing, text});
  ASSERT_TRUE(Settle());
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(w->isVisible() && qobject_cast<QDialog*>(w) != nullptr)
        << w->metaObject()->className();
  }
  EXPECT_TRUE(window_->findChildren<QDialog*>().isEmpty());
  ASSERT_TRUE(bar.isVisible());
  const QStringList lines = bar.text->text().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2u);
  for (const QString& path : {missing, text}) {
    EXPECT_EQ(lines.filter(QDir::toNativeSeparators(path)).size(), 1) << path.toStdString();
  }
  EXPECT_EQ(messages_.size(), 2u);

  bar.closeButton->click();
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(bar.Messages().isEmpty());
  chosen_ << missing;
  window_->Row(1).browseButton->click();
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(bar.isVisible());
  EXPECT_EQ(bar.Messages().size(), 1u);
  EXPECT_TRUE(bar.Messages().front().contains(QStringLiteral("missing.jww")));
}

// A path that does not load says why, naming the file, and stays out of the
// history; the drawing already in the slot stays.
TEST_F(WindowLoadTest, RefusedPathsSayWhyAndStayOutOfTheHistory) {
  ComparisonWindow& f = *window_;
  const QString text = dir_.filePath(QStringLiteral("notes.txt"));
  const QString fake = dir_.filePath(QStringLiteral("fake.jww"));
  const QString backup = dir_.filePath(QStringLiteral("old.jww.bak"));
  const QString folder = dir_.filePath(QStringLiteral("folder.jww"));
  for (const QString& p : {text, fake}) {
    QFile file(p);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a drawing at all");
  }
  ASSERT_TRUE(QFile::copy(FixturePath("Test1.jww"), backup));  // a drawing, but not by name
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString good = FixturePath("Test1.jww");
  Choose(1, good);
  const View fitted = View::Of(V());

  const struct {
    QString path;
    const char* reason;
  } cases[] = {
      {text, "ではありません"},   {fake, "ではありません"},
      {backup, "ではありません"}, {dir_.filePath(QStringLiteral("gone.jww")), "見つかりません"},
      {folder, "読み込めません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    messages_.clear();
    Choose(1, c.path);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].contains(QDir::toNativeSeparators(c.path)));
    EXPECT_TRUE(messages_[0].contains(QString::fromUtf8(c.reason)));
    ASSERT_EQ(f.Row(1).history->count(), 1);
    EXPECT_EQ(f.Row(1).history->currentText(), good);
    EXPECT_EQ(Slot(1).TextVars.CurFileName, good.toStdU16String());
    EXPECT_TRUE(View::Of(V()) == fitted);
    EXPECT_GT(NonWhitePixels(OnPaper(f.DrawingArea->image)), 0);
  }

  // Choosing it again selects the entry it has.
  Choose(1, good);
  EXPECT_EQ(f.Row(1).history->count(), 1);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Test1.jww — Quenlo"));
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

  Choose(1, cut);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(kPartial));
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("cut.JwW")));
  EXPECT_TRUE(window_->HoldsDrawing());
  EXPECT_GT(NonWhitePixels(OnPaper(window_->DrawingArea->image)), 0);
}

// An allocation that fails on a load's worker reaches the window as a
// message; the slot keeps its drawing and the window goes on loading.
TEST_F(WindowLoadTest, OutOfMemoryOnALoadIsSaidAndTheWindowGoesOn) {
  const QString before = WriteLines(QStringLiteral("before.jww"), {test::MakeLine(0, 0, 10, 10)});
  const QString after = WriteLines(QStringLiteral("after.jww"),
                                   {test::MakeLine(0, 0, 10, 10), test::MakeLine(0, 5, 10, 5)});
  Choose(1, before);
  const TSlot* shown = &Slot(1);
  window_->Jobs().SetLoader([](const LoadRequest&) -> LoadOutcome { throw std::bad_alloc(); });
  messages_.clear();
  Choose(1, after);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(QDir::toNativeSeparators(after)));
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("メモリが足りません")));
  EXPECT_EQ(&Slot(1), shown);
  EXPECT_EQ(window_->Row(1).history->currentText(), before);

  window_->Jobs().SetLoader(LoadDrawing);
  messages_.clear();
  Choose(1, after);
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_EQ(Slot(1).Doc.entities.line.size(), 2u);
}

// The empty window says how to open drawings. One dropped on a row loads
// into that slot; on the drawing area two load as OLD and NEW, one into the
// first empty slot or else as NEW.
TEST_F(WindowLoadTest, DrawingsDroppedOnARowOrTheDrawingAreaLoad) {
  EXPECT_TRUE(window_->EmptyHint->isVisible());
  for (const char* told : {"Ctrl+O", "Ctrl+Shift+O", "ドロップ", ".jww", "F1"}) {
    EXPECT_TRUE(window_->EmptyHint->text().contains(QString::fromUtf8(told))) << told;
  }
  // A drop reaches only the widget that accepted the drag entering it.
  const auto dropOn = [](QWidget* row, const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(150, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(150, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &drop);
    return true;
  };
  const QString one = FixturePath("Test1.jww"), two = FixturePath("Test2.jww");
  EXPECT_TRUE(dropOn(&window_->Row(2), {one}));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(window_->Row(2).history->count(), 1);
  EXPECT_EQ(window_->Row(1).history->count(), 0);
  EXPECT_GT(NonWhitePixels(OnPaper(window_->NewLayer->image)), 0);
  EXPECT_FALSE(window_->EmptyHint->isVisible());

  EXPECT_FALSE(dropOn(&window_->Row(1), {dir_.filePath(QStringLiteral("a.txt"))}));
  EXPECT_FALSE(dropOn(&window_->Row(1), {one, two}));  // a row takes one
  EXPECT_FALSE(dropOn(window_->DrawingArea, {one, two, one}));
  EXPECT_EQ(window_->Row(1).history->count(), 0);

  const struct {
    QStringList dropped;
    QString old, fresh;  // what the slots show then
  } drops[] = {{{one}, one, one}, {{two, one}, two, one}, {{two}, two, two}};
  for (const auto& d : drops) {
    SCOPED_TRACE(d.dropped.join(QStringLiteral(" ")).toStdString());
    EXPECT_TRUE(dropOn(window_->DrawingArea, d.dropped));
    ASSERT_TRUE(Settle());
    // The drop gives the path in its own spelling.
    EXPECT_EQ(QFileInfo(window_->Row(1).history->currentText()).fileName(),
              QFileInfo(d.old).fileName());
    EXPECT_EQ(QFileInfo(window_->Row(2).history->currentText()).fileName(),
              QFileInfo(d.fresh).fileName());
  }
}

// Blue over white: red and green stay equal, blue stays full.
bool Blueish(QRgb c) { return qRed(c) == qGreen(c) && qBlue(c) == 255; }

// A colour picked in either combo, by the popup, the keys or the wheel,
// redraws that slot at once in that colour.
TEST_F(WindowLoadTest, ColourShowsAtOnceFromEitherCombo) {
  ComparisonWindow& f = *window_;
  Choose(1, FixturePath("Test1.jww"));
  Choose(2, FixturePath("Test1.jww"));
  f.Row(1).colorCombo->setCurrentIndex(kNullColorIndex);
  f.Row(2).colorCombo->setCurrentIndex(kNullColorIndex);
  ASSERT_TRUE(Settle());

  const auto allBlue = [](const QImage& layer) {
    int blueish = 0, other = 0;
    for (int y = 0; y < layer.height(); ++y) {
      for (int x = 0; x < layer.width(); ++x) {
        const QRgb c = layer.pixel(x, y) & 0xFFFFFF;
        if (c != 0xFFFFFF) (Blueish(c) ? blueish : other)++;
      }
    }
    return blueish > 0 && other == 0;
  };
  const struct {
    const char* name;
    ColorComboBox* combo;
    LayerView* layer;
    bool wheel;
  } cases[] = {
      {"slot 2 picked", f.Row(2).colorCombo, f.NewLayer, false},
      {"slot 1 picked", f.Row(1).colorCombo, f.DrawingArea, false},
      {"slot 1 by the wheel", f.Row(1).colorCombo, f.DrawingArea, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.wheel) {
      // One notch down from the item before Blue (9).
      c.combo->setCurrentIndex(8);
      ASSERT_TRUE(Settle());
      const QPointF at(c.combo->width() / 2.0, c.combo->height() / 2.0);
      QWheelEvent e(at, c.combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(c.combo, &e);
      ASSERT_EQ(c.combo->currentIndex(), 9);
    } else {
      c.combo->setCurrentIndex(9);  // Blue
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(allBlue(OnPaper(c.layer->image)));
  }
  // Each slot has its own colour: slot 1 was not drawn in slot 2's.
  f.Row(1).colorCombo->setCurrentIndex(kNullColorIndex);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(allBlue(OnPaper(f.DrawingArea->image)));
  EXPECT_TRUE(allBlue(OnPaper(f.NewLayer->image)));
}

}  // namespace
}  // namespace quenlo
