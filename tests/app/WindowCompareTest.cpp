// Comparing in the window: the change list and walking it, one side at a
// time, blinking, holding the space bar, swapping, reloading, exporting.

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QImageReader>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/WindowFixture.h"
#include "compare/DiffJson.h"
#include "compare/Sketch.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "report/ReportDescriptionJa.h"
#include "session/ChangeNavigation.h"
#include "support/AdversarialDrawings.h"
#include "support/JwwBuilder.h"
#include "support/Records.h"
#include "viewer/ChangeOutlines.h"
#include "viewer/Composition.h"
#include "viewer/ViewKey.h"

namespace quenlo {
namespace {

using test::MakeLine;

constexpr int kRed = 119;
constexpr int kBlue = 9;

// OLD and NEW share a line; one line only in OLD (top), a shorter one only
// in NEW (bottom), and a short line NEW has moved up by 30 mm.
const TEntJwwLine kCommon = MakeLine(0, 0, 200, 0);
const TEntJwwLine kOnlyOld = MakeLine(0, 100, 200, 100);
const TEntJwwLine kOnlyNew = MakeLine(0, -100, 150, -100);  // not OLD's line moved
const TEntJwwLine kMovedFrom = MakeLine(400, 0, 450, 0);
const TEntJwwLine kMovedTo = MakeLine(400, 30, 450, 30);
const QString kItems =
    QStringLiteral("items: 1 unchanged, 1 removed, 1 added, 1 moved, 0 attributes, 0 text");

class CompareWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window_->SetLanguage(UiLanguage::English);
    Overlay();
    oldPath_ = WriteLines("old.jww", {kCommon, kOnlyOld, kMovedFrom});
    newPath_ = WriteLines("new.jww", {kCommon, kOnlyNew, kMovedTo});
    window_->ChooseForSlot(1, oldPath_);
    window_->ChooseForSlot(2, newPath_);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(window_->Comparison());
  }

  // Pixel of a drawing point in the drawing area.
  QPoint PixelOf(double x, double y) {
    return QPoint(static_cast<int>(std::floor((x - V().WinXmin) * V().WinScale)),
                  static_cast<int>(std::floor((V().WinYmax - y) * V().WinScale)));
  }
  // Something other than white within a pixel of the drawing point.
  static bool InkNear(const QImage& img, QPoint p) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const QPoint q = p + QPoint(dx, dy);
        if (img.rect().contains(q) && (img.pixel(q) & 0xFFFFFF) != 0xFFFFFF) return true;
      }
    }
    return false;
  }
  // The drawing area with the legend over it.
  QImage Shown() {
    return window_->DrawingArea->parentWidget()->grab(window_->DrawingArea->geometry()).toImage();
  }
  // A view without its key, to compare an export or a copy with the window:
  // the window shows a small key, they hold the whole one.
  QImage WithoutKeys(QImage img) const {
    img = img.convertToFormat(QImage::Format_RGB32);
    QPainter p(&img);
    const QRect area(QPoint(0, 0), img.size());
    p.fillRect(
        ViewKeyCorner(area, ViewKeySize(window_->LegendBox->Entries(), ViewKeyFont(QFont()))),
        Qt::white);
    p.fillRect(
        window_->LegendBox->geometry().translated(-window_->DrawingArea->geometry().topLeft()),
        Qt::white);
    return img;
  }
  // Whether the drawing area shows the line only OLD has, and the one only NEW has.
  std::pair<bool, bool> SidesSeen() {
    const QImage img = Shown();
    return {InkNear(img, PixelOf(100, 100)), InkNear(img, PixelOf(100, -100))};
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window_.get(), key, mods);
    QApplication::processEvents();
  }
  static TDrawBox CentreOf(const TChange& c) {
    const double x = (c.box.DrawXmin + c.box.DrawXmax) / 2;
    const double y = (c.box.DrawYmin + c.box.DrawYmax) / 2;
    return TDrawBox::Of(x, y, x, y);
  }

  QString oldPath_, newPath_;
};

TEST_F(CompareWindowTest, ChangesAreListedWithTheirCounts) {
  const TCompareResult& r = *window_->Comparison();
  ASSERT_EQ(r.changes.size(), 3u);
  ASSERT_EQ(window_->Changes->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const TChange& c = r.changes[static_cast<size_t>(i)];
    const QTreeWidgetItem* row = window_->Changes->rows->topLevelItem(i);
    EXPECT_EQ(row->text(0), QString::number(c.id));
    EXPECT_EQ(row->text(1), QString::fromLatin1(ChangeClassName(c.cls)));
    EXPECT_EQ(row->text(2), QString::fromStdString(c.description));
  }
  // The list speaks the window's language, as the report does; switching
  // rewords the rows already shown.
  for (const UiLanguage language : {UiLanguage::Japanese, UiLanguage::English}) {
    window_->SetLanguage(language);
    for (int i = 0; i < 3; ++i) {
      const TChange& c = r.changes[static_cast<size_t>(i)];
      const std::string want =
          language == UiLanguage::Japanese ? DescribeChangeJa(c.items) : c.description;
      EXPECT_EQ(window_->Changes->rows->topLevelItem(i)->text(2), QString::fromStdString(want));
    }
  }
  // Changes on the line, and items as quenlo-cli diff counts them in its tip.
  EXPECT_EQ(window_->ChangeLabel->FullText(),
            QStringLiteral("3 changes: 1 removed, 1 added, 1 moved"));
  EXPECT_TRUE(window_->ChangeLabel->toolTip().contains(kItems))
      << window_->ChangeLabel->toolTip().toStdString();
  window_->SetHighlight(true);
  QStringList legend;
  for (const Legend::Entry& e : window_->LegendBox->Entries()) legend << e.text;
  EXPECT_TRUE(legend.contains(QStringLiteral("unchanged — 1 item")))
      << legend.join('|').toStdString();
  EXPECT_TRUE(legend.contains(QStringLiteral("removed (OLD) — 1 item in 1 change")));
  EXPECT_TRUE(legend.contains(QStringLiteral("changed — 1 item in 1 change")));
}

TEST_F(CompareWindowTest, SameDrawingsSayNoDifferences) {
  window_->ChooseForSlot(2, oldPath_);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(window_->Changes->Count(), 0);
  EXPECT_EQ(window_->ChangeLabel->FullText(), QStringLiteral("No differences"));
  EXPECT_TRUE(window_->ChangeLabel->toolTip().contains(
      QStringLiteral("items: 3 unchanged, 0 removed, 0 added, 0 moved, 0 attributes, 0 text")));
}

// N and F3 go forward, Shift+N and Shift+F3 back, wrapping at both ends;
// Up and Down in the list move along it. Each selects the row, zooms to the
// change with a margin and says which change it is; Home fits again.
TEST_F(CompareWindowTest, WalkingTheChangesZoomsToEachAndHomeFitsAgain) {
  QTreeWidget* list = window_->Changes->rows;
  const struct {
    QWidget* to;  // null: the window
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int want;
  } steps[] = {
      {nullptr, Qt::Key_N, Qt::NoModifier, 0},    {nullptr, Qt::Key_N, Qt::NoModifier, 1},
      {nullptr, Qt::Key_F3, Qt::NoModifier, 2},   {nullptr, Qt::Key_N, Qt::NoModifier, 0},
      {nullptr, Qt::Key_N, Qt::ShiftModifier, 2}, {nullptr, Qt::Key_F3, Qt::ShiftModifier, 1},
      {list, Qt::Key_Down, Qt::NoModifier, 2},    {list, Qt::Key_Up, Qt::NoModifier, 1},
      {list, Qt::Key_Up, Qt::NoModifier, 0}};
  const TViewState fit = V();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.want);
    if (s.to != nullptr) {
      s.to->setFocus();
      QTest::keyClick(s.to, s.key, s.mods);
      QApplication::processEvents();
    } else {
      Key(s.key, s.mods);
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(window_->CurrentChange(), s.want);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), s.want);
    const TChange& change = window_->Comparison()->changes[static_cast<size_t>(s.want)];
    const TDrawBox c = CentreOf(change);
    EXPECT_NEAR((V().WinXmin + V().WinXmax) / 2, c.DrawXmin, 1e-6);
    EXPECT_NEAR((V().WinYmin + V().WinYmax) / 2, c.DrawYmin, 1e-6);
    // The view is the change's box with its margin, fitted on one side.
    const TDrawBox b = ChangeViewBox(change.box, Ext());
    EXPECT_NEAR(std::min((V().WinXmax - V().WinXmin) / (b.DrawXmax - b.DrawXmin),
                         (V().WinYmax - V().WinYmin) / (b.DrawYmax - b.DrawYmin)),
                1, 1e-9);
    EXPECT_GT(V().WinScale, fit.WinScale);
    EXPECT_EQ(window_->ChangeLabel->FullText(),
              QStringLiteral("change %1 of 3 — %2: %3")
                  .arg(s.want + 1)
                  .arg(QString::fromLatin1(ChangeClassName(change.cls)),
                       QString::fromStdString(change.description)));
  }
  window_->DrawingArea->setFocus();
  Key(Qt::Key_Home);
  ASSERT_TRUE(Settle());
  EXPECT_DOUBLE_EQ(V().WinScale, fit.WinScale);
  EXPECT_DOUBLE_EQ(V().WinXmin, fit.WinXmin);
  EXPECT_DOUBLE_EQ(V().WinYmax, fit.WinYmax);
}

// Widening the change list narrows the drawing area: a view at the fit (after
// a load, Home or a band fit) fits again; one the user chose keeps its scale.
TEST_F(CompareWindowTest, WideningTheChangeListRefitsAViewAtTheFit) {
  const struct {
    const char* name;
    Qt::Key last;  // the key pressed before widening
    bool refits;
  } cases[] = {{"after Home", Qt::Key_Home, true}, {"at a change", Qt::Key_N, false}};
  window_->resize(window_->width() + 400, window_->height());  // room for the list to grow
  QApplication::processEvents();
  ASSERT_TRUE(Settle());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_->DrawingArea->setFocus();
    Key(Qt::Key_N);
    Key(c.last);
    ASSERT_TRUE(Settle());
    const TViewState before = V();
    const int width = window_->DrawingArea->width();
    window_->resizeDocks({window_->Changes}, {window_->Changes->width() + 120}, Qt::Horizontal);
    QApplication::processEvents();
    ASSERT_TRUE(Settle());
    ASSERT_LT(window_->DrawingArea->width(), width);
    const TViewState widened = V();
    if (!c.refits) {
      EXPECT_DOUBLE_EQ(widened.WinScale, before.WinScale);
    } else {
      EXPECT_LT(widened.WinScale, before.WinScale);
      Key(Qt::Key_Home);  // what a fit at this size is
      ASSERT_TRUE(Settle());
      EXPECT_DOUBLE_EQ(widened.WinScale, V().WinScale);
      EXPECT_DOUBLE_EQ(widened.WinXmin, V().WinXmin);
      EXPECT_DOUBLE_EQ(widened.WinYmax, V().WinYmax);
    }
    window_->resizeDocks({window_->Changes}, {window_->Changes->width() - 120}, Qt::Horizontal);
    QApplication::processEvents();
    ASSERT_TRUE(Settle());
  }
}

// A 6 mm text changed in a drawing a metre wide: a few pixels at the fit,
// going to it makes it fill at least half the view across.
TEST_F(WindowTest, GoingToATextChangeMakesItReadable) {
  const auto write = [this](const char* name, const std::u16string& text) {
    test::Sketch s;
    s.lines = {MakeLine(0, 0, 1000, 0), MakeLine(0, 700, 1000, 700)};
    s.texts = {test::MakeText(480, 350, text, 6)};
    TJwwData shown;
    test::ShowAllLayers(shown);
    shown.EntCol.resize(10);
    shown.EntCol[0].aPrtPenColor = 0xFFFFFF;  // white paper
    const QString p = dir_.filePath(QString::fromLatin1(name));
    test::WriteFileBytes(p.toStdString(), test::SketchBytes(s, &shown));
    return p;
  };
  window_->ChooseForSlot(1, write("old.jww", u"隣地境界線"));
  window_->ChooseForSlot(2, write("new.jww", u"事務室境界線"));
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(window_->Comparison());
  ASSERT_EQ(window_->Comparison()->changes.size(), 1u);
  QTest::keyClick(window_.get(), Qt::Key_N);
  ASSERT_TRUE(Settle());
  const TDrawBox& text = window_->Comparison()->changes[0].box;
  EXPECT_GE((text.DrawXmax - text.DrawXmin) / (V().WinXmax - V().WinXmin), 0.5);
  // 6 mm tall on screen: tens of pixels.
  EXPECT_GE(6 * V().WinScale, 30);
}

// In the overlay too the change gone to is outlined, and an export holds
// the outline as the drawing area shows it.
TEST_F(CompareWindowTest, TheChangeGoneToIsOutlinedInTheOverlay) {
  Key(Qt::Key_N);
  ASSERT_TRUE(Settle());
  const TChange& change = window_->Comparison()->changes[0];
  const QRectF r = ChangeOutlineRect(V(), *window_->Comparison(), change);
  const QPoint edge(static_cast<int>(r.left()), static_cast<int>(r.center().y()));
  const QImage marked = Shown();
  EXPECT_NE(marked.pixel(edge) & 0xFFFFFF, 0xFFFFFFu);

  const QString path = dir_.filePath(QStringLiteral("marked.png"));
  window_->ChooseExport = [&](QSize size) {
    return std::optional<ExportChoice>(ExportChoice{path, size});
  };
  Key(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(WithoutKeys(QImage(path)), WithoutKeys(marked));

  // A load drops the comparison and with it the mark.
  window_->ChooseForSlot(2, oldPath_);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Shown().pixel(edge) & 0xFFFFFF, 0xFFFFFFu);
}

// A click on a row zooms to the change with a margin; the short moved line
// is shown with room around it, not blown up to fill the area.
TEST_F(CompareWindowTest, ClickingAChangeZoomsToItWithAMargin) {
  const auto& changes = window_->Comparison()->changes;
  const auto moved = std::find_if(changes.begin(), changes.end(),
                                  [](const TChange& c) { return c.cls == TChangeClass::Moved; });
  ASSERT_NE(moved, changes.end());
  const int index = static_cast<int>(moved - changes.begin());
  QTreeWidget* rows = window_->Changes->rows;
  rows->scrollToItem(rows->topLevelItem(index));
  const QRect at = rows->visualItemRect(rows->topLevelItem(index));
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at.center());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(window_->CurrentChange(), index);
  const TDrawBox& b = moved->box;
  EXPECT_LT(V().WinXmin, b.DrawXmin);
  EXPECT_GT(V().WinXmax, b.DrawXmax);
  EXPECT_LT(V().WinYmin, b.DrawYmin);
  EXPECT_GT(V().WinYmax, b.DrawYmax);
  // Zoomed in, yet the 50 mm line takes less than the whole width.
  const double width = V().WinXmax - V().WinXmin;
  EXPECT_LT(width, 450);
  EXPECT_GT(width, b.DrawXmax - b.DrawXmin);
  // The moved line is in the picture: NEW's copy at its new place.
  EXPECT_TRUE(InkNear(Shown(), PixelOf(425, 30)));
}

// 1, 2 and 3 choose the sides shown; the space bar, held, shows the other
// side (OLD alone when both show) and gives the view back when let go.
TEST_F(CompareWindowTest, SideKeysAndTheSpaceBarChooseWhatShows) {
  const struct {
    Qt::Key key;
    bool old, fresh;          // shown after the key
    bool heldOld, heldFresh;  // shown while space is held
  } cases[] = {
      {Qt::Key_1, true, false, false, true},
      {Qt::Key_2, false, true, true, false},
      {Qt::Key_3, true, true, true, false},
  };
  ASSERT_EQ(SidesSeen(), std::make_pair(true, true));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Key(c.key);
    EXPECT_EQ(SidesSeen(), std::make_pair(c.old, c.fresh));
    QTest::keyPress(window_.get(), Qt::Key_Space);
    EXPECT_EQ(SidesSeen(), std::make_pair(c.heldOld, c.heldFresh));
    QTest::keyRelease(window_.get(), Qt::Key_Space);
    EXPECT_EQ(SidesSeen(), std::make_pair(c.old, c.fresh));
  }
  // The common line shows whatever side is up; nothing was redrawn.
  EXPECT_TRUE(InkNear(Shown(), PixelOf(100, 0)));
}

// B alternates OLD and NEW about twice a second until pressed again.
TEST_F(CompareWindowTest, BlinkAlternatesTheSidesUntilPressedAgain) {
  const uint64_t draws = window_->DrawsAsked();
  Key(Qt::Key_B);
  EXPECT_TRUE(window_->Blinking);
  std::vector<std::pair<bool, bool>> seen{SidesSeen()};
  QElapsedTimer clock;
  clock.start();
  while (seen.size() < 3 && clock.elapsed() < 5000) {
    QTest::qWait(50);
    if (SidesSeen() != seen.back()) seen.push_back(SidesSeen());
  }
  const auto old = std::make_pair(true, false), fresh = std::make_pair(false, true);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], old);
  EXPECT_EQ(seen[1], fresh);
  EXPECT_EQ(seen[2], old);
  EXPECT_GT(clock.elapsed(), 700);  // two switches take about a second
  Key(Qt::Key_B);
  EXPECT_FALSE(window_->Blinking);
  EXPECT_EQ(SidesSeen(), std::make_pair(true, true));
  EXPECT_EQ(window_->DrawsAsked(), draws);
}

// S exchanges the slots with their colours and opacities, moving the
// drawings as they are (nothing is read again); the view stays, and what was
// removed is now added.
TEST_F(CompareWindowTest, SwapExchangesFilesColoursAndOpacities) {
  window_->Row(1).colorCombo->setCurrentIndex(kRed);
  window_->Row(2).colorCombo->setCurrentIndex(kBlue);
  window_->Row(1).SetOpacity(0.25);
  window_->Row(2).SetOpacity(0.75);
  ASSERT_TRUE(Settle());
  const TViewState before = V();
  const TSlot* oldDrawing = &Slot(1);
  const TSlot* newDrawing = &Slot(2);
  Key(Qt::Key_S);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(&Slot(1), newDrawing);
  EXPECT_EQ(&Slot(2), oldDrawing);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("new.jww ↔ old.jww — Quenlo"));
  EXPECT_EQ(window_->Row(1).history->currentText(), newPath_);
  EXPECT_EQ(window_->Row(1).colorCombo->currentIndex(), kBlue);
  EXPECT_EQ(window_->Row(2).colorCombo->currentIndex(), kRed);
  EXPECT_DOUBLE_EQ(window_->DrawingArea->opacity, 0.75);
  EXPECT_DOUBLE_EQ(window_->NewLayer->opacity, 0.25);
  EXPECT_EQ(V().WinXmin, before.WinXmin);
  EXPECT_EQ(V().WinScale, before.WinScale);
  // Layer 1 now draws NEW's own line, in blue; layer 2 OLD's, in red.
  const QImage one = OnPaper(window_->DrawingArea->image), two = OnPaper(window_->NewLayer->image);
  EXPECT_TRUE(InkNear(one, PixelOf(100, -100)));
  EXPECT_FALSE(InkNear(one, PixelOf(100, 100)));
  const QPoint p = PixelOf(100, -100);
  bool blue = false;
  for (int dy = -1; dy <= 1; ++dy) blue |= (one.pixel(p + QPoint(0, dy)) & 0xFFFFFF) == 0x0000FF;
  EXPECT_TRUE(blue);
  EXPECT_TRUE(InkNear(two, PixelOf(100, 100)));
  EXPECT_EQ(window_->ChangeLabel->FullText(),
            QStringLiteral("3 changes: 1 removed, 1 added, 1 moved"));
  const auto& first = window_->Comparison()->changes.front();  // the top line, now only in NEW
  EXPECT_EQ(first.cls, TChangeClass::Added);
}

// A file written again on disk is loaded again once the writing settles,
// also when an editor replaces it by a rename; the view stays.
TEST_F(CompareWindowTest, AFileChangedOnDiskIsLoadedAgainAndTheViewStays) {
  Key(Qt::Key_Right);  // a view of the user's own
  ASSERT_TRUE(Settle());
  const TViewState view = V();
  const auto waitForChanges = [&](size_t n) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
      if (!window_->Busy() && window_->Comparison() && window_->Comparison()->changes.size() == n) {
        return true;
      }
    }
    return false;
  };
  // 80 mm: not a second place the 50 mm moved line could have gone to.
  WriteLines("new.jww", {kCommon, kOnlyNew, kMovedTo, MakeLine(300, -100, 380, -100)});
  ASSERT_TRUE(waitForChanges(4));
  EXPECT_EQ(V().WinXmin, view.WinXmin);
  EXPECT_EQ(V().WinScale, view.WinScale);

  const QString next = WriteLines("new.jww.part", {kCommon, kMovedTo});
  ASSERT_TRUE(QFile::remove(newPath_));
  ASSERT_TRUE(QFile::rename(next, newPath_));
  ASSERT_TRUE(waitForChanges(2));
  // And the file is still watched after the rename.
  WriteLines("new.jww", {kCommon, kOnlyNew});
  ASSERT_TRUE(waitForChanges(3));  // the moved line is a removal now
  EXPECT_EQ(Slot(2).Doc.entities.line.size(), 2u);
  EXPECT_TRUE(messages_.isEmpty());
}

// Export writes the view in the kind its name says, at the size asked
// for; a PNG at the drawing area's size has the area's pixels. A name of
// Reloads on their own never open a dialog: a file written in chunks with
// pauses ends as the final drawing; one cut short, or deleted, leaves the
// last good drawing shown and the slot marked in status, legend and title.
TEST_F(CompareWindowTest, AutomaticReloadsKeepTheLastGoodDrawingAndSaySo) {
  const auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
      if (done()) return true;
    }
    return false;
  };
  const auto pause = [](int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  };
  const std::vector<uint8_t> final = test::LineDrawing(
      {kCommon, kOnlyNew, kMovedTo, MakeLine(300, -100, 380, -100), MakeLine(0, 50, 80, 50)});
  {
    QFile file(newPath_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const size_t chunk = final.size() / 5 + 1;
    for (size_t at = 0; at < final.size(); at += chunk) {
      const size_t n = std::min(chunk, final.size() - at);
      file.write(reinterpret_cast<const char*>(final.data() + at), static_cast<qint64>(n));
      file.flush();
      pause(600);
    }
  }
  ASSERT_TRUE(waitFor([&] { return !window_->Busy() && Slot(2).Doc.entities.line.size() == 5; }));
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QStringLiteral("\n")).toStdString();
  const auto says = [&](const QString& text) {
    return waitFor([&] { return window_->DiskLabel->text().startsWith(text); });
  };
  EXPECT_TRUE(says(QStringLiteral("Reloaded NEW: new.jww")));

  const QString mark =
      QStringLiteral("NEW: new.jww — incomplete on disk, showing the last good copy");
  test::WriteFileBytes(newPath_.toStdString(),
                       std::vector<uint8_t>(final.begin(), final.begin() + final.size() / 2));
  ASSERT_TRUE(says(mark));
  EXPECT_EQ(Slot(2).Doc.entities.line.size(), 5u);
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_EQ(window_->LegendBox->Entries()[1].text, mark);
  EXPECT_TRUE(window_->windowTitle().contains(QStringLiteral("incomplete")));
  EXPECT_EQ(window_->Row(2).history->currentText(), newPath_);

  ASSERT_TRUE(QFile::remove(newPath_));
  ASSERT_TRUE(says(QStringLiteral("NEW: new.jww — deleted on disk")));
  EXPECT_EQ(Slot(2).Doc.entities.line.size(), 5u);
  EXPECT_TRUE(messages_.isEmpty());

  // Back whole: shown, and the mark gone.
  test::WriteFileBytes(newPath_.toStdString(), final);
  ASSERT_TRUE(says(QStringLiteral("Reloaded NEW: new.jww")));
  EXPECT_FALSE(window_->windowTitle().contains(QStringLiteral("incomplete")));
}

// another kind is refused with a message.
// The export dialog starts in the drawings' folder, then where the last
// export went; the status line says where the file was written.
TEST_F(CompareWindowTest, ExportStartsBesideTheDrawingsAndRemembersTheLast) {
  EXPECT_EQ(QFileInfo(window_->ExportStart()).absolutePath(), QFileInfo(newPath_).absolutePath());
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("out")));
  const QString path = dir_.filePath(QStringLiteral("out/review.png"));
  QString offered;
  window_->ChooseExport = [&](QSize size) {
    offered = window_->ExportStart();
    return std::optional<ExportChoice>(ExportChoice{path, size});
  };
  Key(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_TRUE(window_->DiskLabel->text().contains(QStringLiteral("review.png")));
  Key(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(offered, path);
}

// File > Export change list writes the list as CSV where the user chooses,
// starting beside the drawings.
TEST_F(CompareWindowTest, ExportChangeListWritesCsv) {
  const QString path = dir_.filePath(QStringLiteral("changes.csv"));
  QString folder;
  window_->ChooseChangeList = [&](const QString& start) {
    folder = start;
    return path;
  };
  QAction* action = window_->findChild<QAction*>(QStringLiteral("actionExportChanges"));
  ASSERT_NE(action, nullptr);
  action->trigger();
  EXPECT_EQ(QDir(folder), QFileInfo(newPath_).absoluteDir());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList rows =
      QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 4u);  // the header and the three changes
  const TChange& first = window_->Comparison()->changes.front();
  EXPECT_TRUE(rows[1].startsWith(
      QStringLiteral("1,%1,").arg(QString::fromLatin1(ChangeClassName(first.cls)))));
  EXPECT_TRUE(window_->DiskLabel->text().contains(QStringLiteral("changes.csv")));
  EXPECT_TRUE(messages_.isEmpty());
}

// A .json path gets the document `quenlo-cli diff --json OLD NEW` prints for
// the same pair, byte for byte.
TEST_F(CompareWindowTest, ExportChangeListAsJsonIsTheDiffDocument) {
  const QString path = dir_.filePath(QStringLiteral("changes.json"));
  window_->ChooseChangeList = [&](const QString&) { return path; };
  window_->findChild<QAction*>(QStringLiteral("actionExportChanges"))->trigger();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));

  TJwwData oldDoc, newDoc;  // read and compared as the command line does
  ASSERT_TRUE(ReadJwwFile(oldDoc, oldPath_.toStdU16String()));
  ASSERT_TRUE(ReadJwwFile(newDoc, newPath_.toStdU16String()));
  const TCompareResult r = CompareDrawings(oldDoc, newDoc, {});
  const std::string cli = DiffJson({oldPath_.toStdString(), newPath_.toStdString(), false, false,
                                    TCompareOptions{}.maxMove},
                                   r) +
                          "\n";
  EXPECT_EQ(f.readAll().toStdString(), cli);
  EXPECT_TRUE(window_->DiskLabel->text().contains(QStringLiteral("changes.json")));
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(CompareWindowTest, ExportWritesTheViewAtTheChosenSize) {
  Key(Qt::Key_1);
  const QSize area = window_->DrawingArea->size();
  const struct {
    const char* name;
    QSize size;
    const char* starts;  // the file's first bytes; empty for an image to read
  } cases[] = {{"area.png", area, ""},
               {"half.png", area / 2, ""},
               {"wide.png", QSize(640, 120), ""},
               {"view.pdf", area, "%PDF-"},
               {"view.svg", area, "<?xml"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir_.filePath(QString::fromLatin1(c.name));
    QSize asked;
    window_->ChooseExport = [&](QSize size) {
      asked = size;
      return std::optional<ExportChoice>(ExportChoice{path, c.size});
    };
    Key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(asked, area);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QStringLiteral("\n")).toStdString();
    if (*c.starts != 0) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_TRUE(f.readAll().startsWith(c.starts));
      continue;
    }
    const QImage written(path);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), c.size);
    if (c.size == area) {
      EXPECT_EQ(WithoutKeys(written), WithoutKeys(Shown()));
    }
  }
  window_->ChooseExport = [&](QSize size) {
    return std::optional<ExportChoice>(ExportChoice{dir_.filePath(QStringLiteral("v.bmp")), size});
  };
  Key(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("v.bmp"))));
}

// In highlight mode as in the overlay, an export holds only the sides the
// window shows: pixel for pixel what the drawing area shows.
TEST_F(CompareWindowTest, ExportInHighlightModeHoldsOnlyTheSidesShown) {
  Key(Qt::Key_H);
  ASSERT_TRUE(Settle());
  const QString path = dir_.filePath(QStringLiteral("side.png"));
  window_->ChooseExport = [&](QSize size) {
    return std::optional<ExportChoice>(ExportChoice{path, size});
  };
  for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
    SCOPED_TRACE(key);
    Key(key);
    Key(Qt::Key_E, Qt::ControlModifier);
    const QImage written(path);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(WithoutKeys(written), WithoutKeys(Shown()));
  }
}

// Ctrl+C puts what the drawing area shows on the clipboard.
TEST_F(CompareWindowTest, CopyPutsTheAreaOnTheClipboard) {
  Key(Qt::Key_C, Qt::ControlModifier);
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(WithoutKeys(copied), WithoutKeys(Shown()));
}

// The arrow keys pan the drawing area, not while a list or a combo box has
// the focus: there they move through the entries (in the change list, to
// the change of the entry).
TEST_F(CompareWindowTest, ArrowKeysPanOnlyFromTheDrawingArea) {
  window_->Row(1).history->setFocus();
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right})
    QTest::keyClick(window_->Row(1).history, key);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(window_->Row(1).history->currentIndex(), window_->Row(1).history->count() - 1);
  QTreeWidget* list = window_->Changes->rows;
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  ASSERT_TRUE(Settle());
  EXPECT_GE(window_->CurrentChange(), 0);
  EXPECT_EQ(window_->CurrentChange(), list->indexOfTopLevelItem(list->currentItem()));
  const double x = V().WinXmin;
  QTest::keyClick(list, Qt::Key_Right);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(V().WinXmin, x);
  window_->DrawingArea->setFocus();
  QTest::keyClick(window_->DrawingArea, Qt::Key_Right);
  ASSERT_TRUE(Settle());
  EXPECT_GT(V().WinXmin, x);
}

// The legend names each file with its colour, dims a side not shown, and
// gives the counts of the comparison, as a copy or an export of the view does.
TEST_F(CompareWindowTest, LegendNamesTheFilesWithTheirColours) {
  window_->Row(1).colorCombo->setCurrentIndex(kRed);
  window_->Row(2).colorCombo->setCurrentIndex(kBlue);
  ASSERT_TRUE(Settle());
  Key(Qt::Key_2);
  const auto& e = window_->LegendBox->Entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].text, QStringLiteral("OLD: old.jww"));
  EXPECT_EQ(e[0].color, QColor(255, 0, 0));
  EXPECT_FALSE(e[0].shown);
  EXPECT_EQ(e[1].text, QStringLiteral("NEW: new.jww"));
  EXPECT_EQ(e[1].color, QColor(0, 0, 255));
  EXPECT_TRUE(e[1].shown);
  EXPECT_EQ(e[2].text, QStringLiteral("3 changes: 1 removed, 1 added, 1 moved"));
  EXPECT_EQ(e[3].text, kItems);
  EXPECT_FALSE(e[3].swatch);
  EXPECT_TRUE(window_->LegendBox->isVisible());
  // The change gone to, with its number and description.
  Key(Qt::Key_N);
  ASSERT_TRUE(Settle());
  const TChange& first = window_->Comparison()->changes.front();
  EXPECT_EQ(window_->LegendBox->Entries().back().text,
            QStringLiteral("change 1 of 3 — %1: %2")
                .arg(QString::fromLatin1(ChangeClassName(first.cls)),
                     QString::fromStdString(first.description)));
}

// The legend keeps to two small lines in the corner of the drawing and can
// be hidden for good; the status line shows whole at 1280 px in either language.
TEST_F(CompareWindowTest, LegendIsSmallAndHideableAndTheStatusFits) {
  window_->SetHighlight(true);
  window_->resize(1280, 800);
  ASSERT_TRUE(Settle());
  Key(Qt::Key_N);
  ASSERT_TRUE(Settle());
  for (const UiLanguage language : {UiLanguage::English, UiLanguage::Japanese}) {
    SCOPED_TRACE(static_cast<int>(language));
    window_->SetLanguage(language);
    QApplication::processEvents();
    const ElidedLabel& status = *window_->ChangeLabel;
    EXPECT_EQ(status.text(), status.FullText());
    EXPECT_LE(status.fontMetrics().horizontalAdvance(status.FullText()),
              status.contentsRect().width());
    const Legend& legend = *window_->LegendBox;
    ASSERT_TRUE(legend.isVisible());
    EXPECT_EQ(legend.Lines().size(), 2);
    const QRect area = window_->DrawingArea->geometry(), key = legend.geometry();
    EXPECT_TRUE(area.contains(key));
    EXPECT_LT(area.bottomRight().x() - key.bottomRight().x(), 12);
    EXPECT_LT(area.bottomRight().y() - key.bottomRight().y(), 12);
    EXPECT_LT(key.width() * key.height(), area.width() * area.height() / 20);
  }
  window_->ActionNamed(QStringLiteral("actionLegend"))->trigger();
  EXPECT_FALSE(window_->LegendBox->isVisible());
  Key(Qt::Key_N);  // the legend's contents change; it stays hidden
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(window_->LegendBox->isVisible());
  Close();
  Open();
  EXPECT_FALSE(window_->LegendBox->Wanted());
  EXPECT_FALSE(window_->ActionNamed(QStringLiteral("actionLegend"))->isChecked());
}

// The help lists every action that has keys, from the actions, the mouse
// gestures and the colours in use; its dialog shows every line whole.
TEST_F(CompareWindowTest, HelpListsKeysGesturesAndColoursWhole) {
  std::unique_ptr<QTableWidget> table(window_->ShortcutTable());
  QStringList listed;
  for (int r = 0; r < table->rowCount(); ++r) listed << table->item(r, 0)->text();
  for (const char* keys : {"N, F3",
                           "Shift+N, Shift+F3",
                           "1",
                           "2",
                           "3",
                           "S",
                           "B",
                           "H",
                           "W",
                           "F5",
                           "Home",
                           "Ctrl+E",
                           "Ctrl+C",
                           "Space (held)",
                           "Left drag",
                           "Wheel",
                           "Right drag down and right",
                           "Removed",
                           "Added",
                           "OLD colour",
                           "NEW colour"}) {
    EXPECT_TRUE(listed.contains(QString::fromLatin1(keys))) << keys;
  }
  const int removed = static_cast<int>(listed.indexOf(QStringLiteral("Removed")));
  ASSERT_GE(removed, 0);
  const QImage swatch = table->item(removed, 0)->icon().pixmap(14, 10).toImage();
  EXPECT_EQ(swatch.pixel(7, 5) & 0xFFFFFF,
            window_->ClassColours()[static_cast<size_t>(THighlightClass::Removed)] & 0xFFFFFF);

  window_->ShowShortcuts();
  auto* dialog = window_->findChild<QDialog*>(QStringLiteral("ShortcutsDialog"));
  ASSERT_NE(dialog, nullptr);
  QApplication::processEvents();
  auto* shown = dialog->findChild<QTableWidget*>(QStringLiteral("ShortcutTable"));
  EXPECT_LE(shown->horizontalHeader()->length(), shown->viewport()->width());
  for (int r = 0; r < shown->rowCount(); ++r) {
    for (int c = 0; c < 2; ++c) {
      const QTableWidgetItem* item = shown->item(r, c);
      const int text = QFontMetrics(item->font()).horizontalAdvance(item->text());
      EXPECT_LE(text, shown->columnWidth(c)) << item->text().toStdString();
    }
  }
  dialog->close();
}

// H shows the changes in strong colours over the rest in grey: the line
// only OLD has in slot 1's colour at full strength, the one only NEW has in
// slot 2's, the common line grey; the palette choice changes the colours;
// H again brings the overlay back.
// F5 reads both drawings again and compares them anew; the highlight
// colours stay on screen all the while, never the overlay's.
TEST_F(CompareWindowTest, ReloadKeepsTheHighlightUntilTheNewComparison) {
  window_->SetHighlight(true);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(window_->HighlightShown());
  const uint64_t drawn = window_->DrawsAsked();
  Key(Qt::Key_F5);
  bool dropped = false;
  QElapsedTimer clock;
  clock.start();
  while (window_->Busy() && clock.elapsed() < 60000) {
    dropped = dropped || !window_->HighlightShown();
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(dropped);
  EXPECT_GT(window_->DrawsAsked(), drawn);
  EXPECT_TRUE(window_->HighlightShown());
  EXPECT_EQ(window_->Comparison()->changes.size(), 3u);
}

TEST_F(CompareWindowTest, HighlightShowsEachClassInItsColour) {
  window_->Row(1).colorCombo->setCurrentIndex(kRed);
  window_->Row(2).colorCombo->setCurrentIndex(kBlue);
  ASSERT_TRUE(Settle());
  const QImage overlay = Shown();
  // The colour of the ink nearest to a drawing point, within a pixel.
  const auto inkAt = [&](const QImage& img, double x, double y) -> QRgb {
    const QPoint p = PixelOf(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
      const QRgb c = img.pixel(p + QPoint(0, dy)) & 0xFFFFFF;
      if (c != 0xFFFFFF) return c;
    }
    return 0xFFFFFF;
  };
  const struct {
    const char* name;
    const char* palette;
    QRgb removed, added;
  } cases[] = {
      {"standard", "actionPaletteStandard", 0xFF0000, 0x0000FF},
      {"colour-blind safe", "actionPaletteSafe", 0, 0},
  };
  Key(Qt::Key_H);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(window_->Highlight);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_->ActionNamed(QString::fromLatin1(c.palette))->trigger();
    ASSERT_TRUE(Settle());
    const THighlightColours colours = window_->ClassColours();
    const QImage img = Shown();
    if (c.removed != 0) {
      EXPECT_EQ(colours[1] & 0xFFFFFF, c.removed);
      EXPECT_EQ(colours[2] & 0xFFFFFF, c.added);
    }
    EXPECT_EQ(inkAt(img, 100, 100), colours[1] & 0xFFFFFF);
    EXPECT_EQ(inkAt(img, 100, -100), colours[2] & 0xFFFFFF);
    EXPECT_EQ(inkAt(img, 100, 0), kHighlightGrey & 0xFFFFFF);
    // Four classes, the two files and the counts of changes and of items.
    EXPECT_EQ(window_->LegendBox->Entries().size(), 8u);
  }
  EXPECT_NE(window_->Changes->Count(), 0);
  Key(Qt::Key_H);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(window_->Highlight);
  EXPECT_EQ(Shown(), overlay);
}

// A drawing whose block inserts were cut at their bound says so in the
// status line.
TEST_F(WindowTest, ACutBoundIsToldInTheStatusLine) {
  test::Adversary a;
  a.selfInserts = 1;  // nests without end
  a.lines = 1;
  const QString p = dir_.filePath(QStringLiteral("self.jww"));
  test::WriteFileBytes(p.toStdString(), test::AdversarialDrawing(a));
  Choose(1, p);
  EXPECT_TRUE(window_->BoundLabel->isVisibleTo(window_.get()));
  EXPECT_TRUE(window_->BoundLabel->text().startsWith(QStringLiteral("旧図面: ")));
  EXPECT_TRUE(window_->BoundLabel->text().contains(QStringLiteral("ブロック展開を上限で打ち切り")));
  // Worded at the window from what was cut, so it follows the language.
  window_->SetLanguage(UiLanguage::English);
  EXPECT_TRUE(window_->BoundLabel->text().startsWith(QStringLiteral("OLD: block inserts stopped")))
      << window_->BoundLabel->text().toStdString();
}

// A NEW with something on every layer leaves none for the marks: the window
// says so in its own words, not with the command line's option.
TEST_F(CompareWindowTest, MarkedDrawingWithoutAFreeLayerIsRefusedInTheWindowsWords) {
  std::vector<TEntJwwLine> lines = {kCommon};
  for (uint16_t layer = 0; layer < 256; ++layer) {
    TEntJwwLine l = MakeLine(0, layer + 10, 10, layer + 10);
    l.att.nGLayer = layer / 16;
    l.att.nLayer = layer % 16;
    lines.push_back(l);
  }
  window_->ChooseForSlot(2, WriteLines("full.jww", lines));
  ASSERT_TRUE(Settle());
  messages_.clear();
  const QString path = dir_.filePath(QStringLiteral("full-marked.jww"));
  EXPECT_FALSE(window_->SaveMarkedDrawingTo(path));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("full.jww")));
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("none is left for the marks")));
  EXPECT_FALSE(messages_[0].contains(QStringLiteral("--layer")));
  EXPECT_FALSE(QFile::exists(path));
}

// File > Save marked drawing writes NEW plus its marks and nothing else: read
// back, the marked file differs from NEW only by added items on one layer;
// OLD or NEW as the target is refused and left as it was.
TEST_F(CompareWindowTest, SavedMarkedDrawingIsNewPlusOneLayerOfMarks) {
  const QString path = dir_.filePath(QStringLiteral("new-marked.jww"));
  ASSERT_TRUE(window_->SaveMarkedDrawingTo(path)) << messages_.join(u'\n').toStdString();
  EXPECT_TRUE(window_->DiskLabel->text().contains(QStringLiteral("new-marked.jww")));

  TJwwData newDoc, marked;
  ASSERT_TRUE(ReadJwwFile(newDoc, newPath_.toStdU16String()));
  ASSERT_TRUE(ReadJwwFile(marked, path.toStdU16String()));
  const TCompareResult r = CompareDrawings(newDoc, marked, {});
  ASSERT_FALSE(r.changes.empty());
  for (const TChange& c : r.changes) {
    for (const TChangedItem& i : c.items) EXPECT_EQ(i.cls, TChangeClass::Added);
  }
  EXPECT_EQ(r.summary.removed, 0u);

  QFile old(oldPath_);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  const QByteArray before = old.readAll();
  old.close();
  window_->SetLanguage(UiLanguage::Japanese);
  messages_.clear();
  EXPECT_FALSE(window_->SaveMarkedDrawingTo(oldPath_));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), before);
  // Refused in the window's language, naming the file.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QDir::toNativeSeparators(oldPath_)));
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("別のファイル"))) << messages_[0].toStdString();
}

}  // namespace
}  // namespace quenlo
