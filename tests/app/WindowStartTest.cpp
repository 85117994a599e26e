/*
 * Checks the window's state on a first start and how its settings carry across a Close() and
 * Open() through an ini file. That file lives in config/ unless a quenlo.ini sits in bin/ beside
 * the program. The tests cover the colour and opacity controls, first-start size and centring, the
 * red and blue overlay colours, the recent-file history with the hairline and highlight switches,
 * and the portable settings and environment files. Each test changes state, closes the window,
 * reads the file back or reopens, and compares.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "app/WindowFixture.h"
#include "attributes/UnitGraAtt.h"
#include "jww/JwwUnit.h"
#include "viewer/ColorKeywords.h"
#include "viewer/Settings.h"

namespace quenlo {
namespace {

// Registered during static initialisation so the Qt application environment is set up before any
// test runs. Google Test takes ownership of the object.
const auto* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

TEST_F(WindowTest, StartsEmptyWithOnePixelPerMillimetreOnTheOrigin) {
  ComparisonWindow& f = *window_;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Quenlo"));
  for (ColorComboBox* combo : {f.Row(1).colorCombo, f.Row(2).colorCombo}) {
    // The last entry, 147, is the "no colour" entry with the keyword Null. The entries before it
    // keep colour keywords as item data, checked here at 0 and 146.
    EXPECT_EQ(combo->count(), 148);
    // Named in the window's language, each entry keeping its keyword.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("アリスブルー"));
    EXPECT_EQ(combo->itemData(0).toString(), QStringLiteral("Aliceblue"));
    EXPECT_EQ(combo->itemData(146).toString(), QStringLiteral("Yellowgreen"));
    EXPECT_EQ(combo->itemText(147), QStringLiteral("なし"));
    EXPECT_EQ(combo->itemData(147).toString(), QStringLiteral("Null"));
    EXPECT_FALSE(combo->itemIcon(119).isNull());
  }
  // A first start: old in red, new in blue, so a first look shows what differs.
  EXPECT_EQ(f.Row(1).colorCombo->currentText(), QStringLiteral("赤"));
  EXPECT_EQ(f.Row(2).colorCombo->currentText(), QStringLiteral("青"));
  // SelectedColor is ARGB with full alpha.
  EXPECT_EQ(f.Row(1).colorCombo->SelectedColor(), 0xFFFF0000u);
  EXPECT_EQ(f.Row(2).colorCombo->SelectedColor(), 0xFF0000FFu);
  EXPECT_EQ(f.Row(1).opacityBox->value(), 50);
  EXPECT_EQ(f.Row(2).opacityBox->value(), 50);
  // A layer's opacity is its slider's percentage divided by 100, so 50 gives 0.5.
  EXPECT_EQ(f.DrawingArea->opacity, 0.5);
  EXPECT_EQ(f.NewLayer->opacity, 0.5);
  EXPECT_EQ(f.Row(1).browseButton->text(), QStringLiteral("参照"));
  EXPECT_EQ(f.Row(2).browseButton->text(), QStringLiteral("参照"));
  EXPECT_EQ(f.Row(1).history->count(), 0);
  EXPECT_TRUE(f.GestureLabel->text().isEmpty());
  EXPECT_TRUE(f.CoordinatesLabel->text().isEmpty());
  EXPECT_TRUE(f.ProgressLabel->text().isEmpty());
  EXPECT_FALSE(f.Hairline);
  EXPECT_TRUE(f.Highlight);  // the changes are what a first look wants
  EXPECT_TRUE(f.ActionNamed(QStringLiteral("actionHighlight"))->isChecked());
  EXPECT_FALSE(f.ZoomBand->isVisible());
  // The empty change list's number column is as wide as its header, not wider.
  const QTreeWidget* list = f.Changes->rows;
  // The number column is sized to its header's size hint and no wider.
  EXPECT_EQ(list->columnWidth(0), list->header()->sectionSizeHint(0));
  EXPECT_EQ(f.NewLayer->geometry(), f.DrawingArea->rect());

  EXPECT_FALSE(f.HoldsDrawing());
  EXPECT_FALSE(f.GestureHeld());
  EXPECT_EQ(f.Switches.coljww, 2);
  EXPECT_EQ(f.Switches.ltypjww, 2);
  EXPECT_TRUE(f.TextVariableFile.isEmpty());
  // One pixel per drawing unit with the view centred on the origin. For example, ScrW 800 shows
  // -400 to 400.
  EXPECT_EQ(V().WinScale, 1);
  EXPECT_EQ(V().ScrW, f.DrawingArea->width());
  EXPECT_EQ(V().ScrH, f.DrawingArea->height());
  EXPECT_DOUBLE_EQ(V().WinXmin + V().WinXmax, 0);
  EXPECT_DOUBLE_EQ(V().WinYmin + V().WinYmax, 0);
  EXPECT_DOUBLE_EQ(V().WinXmax - V().WinXmin, V().ScrW);
  // With nothing loaded, the extents are -200 to 200.
  EXPECT_EQ(Ext().DrawXmin, -200);
  EXPECT_EQ(Ext().DrawYmax, 200);
  EXPECT_TRUE(Slot(1).Att.GetDisplayMode());
  EXPECT_TRUE(Slot(2).Att.GetDisplayMode());
  EXPECT_EQ(f.Session().ExeFileName, Paths().exeFile.toStdU16String());
  // AppPath is the program's folder with a trailing slash.
  EXPECT_EQ(f.Session().AppPath,
            (QFileInfo(Paths().exeFile).absolutePath() + "/").toStdU16String());
}

TEST_F(WindowTest, SettingsOfOneRunAreThoseOfTheNext) {
  window_->Row(1).colorCombo->setCurrentIndex(119);  // Red
  window_->Row(2).colorCombo->setCurrentIndex(kNullColorIndex);
  window_->Row(1).opacityBox->setValue(30);
  window_->Row(2).opacityBox->setValue(80);
  window_->StartFolder = QStringLiteral("/srv/図面/");
  const QSize size = window_->size();
  // The slider's value is applied to its layer at once, before anything is saved.
  EXPECT_DOUBLE_EQ(window_->DrawingArea->opacity, 0.3);
  Close();

  const QString ini = dir_.filePath(QStringLiteral("config/quenlo.ini"));
  const SettingsRead saved = ReadViewerSettings(ini.toStdString(), u"");
  EXPECT_EQ(saved.values.Col1, 119);
  EXPECT_EQ(saved.values.Col2, 147);
  // Opacity is saved as a fraction, so 80 % becomes 0.8.
  EXPECT_DOUBLE_EQ(saved.values.Opa2, 0.8);
  EXPECT_EQ(saved.values.F1_W, size.width());

  // Reopening reads the same file. The restored values reach the controls, and through their
  // change handlers, the layers.
  Open();
  EXPECT_EQ(window_->Row(1).colorCombo->currentIndex(), 119);
  EXPECT_EQ(window_->Row(2).colorCombo->currentIndex(), 147);
  EXPECT_EQ(window_->Row(1).opacityBox->value(), 30);
  EXPECT_EQ(window_->Row(2).opacityBox->value(), 80);
  // The change handlers put the restored opacities on the layers.
  EXPECT_DOUBLE_EQ(window_->DrawingArea->opacity, 0.3);
  EXPECT_DOUBLE_EQ(window_->NewLayer->opacity, 0.8);
  EXPECT_EQ(window_->StartFolder, QStringLiteral("/srv/図面/"));
  EXPECT_EQ(window_->size(), size);
}

// Each slot's opacity is a slider with its value in percent beside it; a step of it changes
// that layer only.
TEST_F(WindowTest, OpacityIsALabelledPercentage) {
  const struct {
    QSlider* box;
    LayerView* layer;
    LayerView* other;
  } sides[] = {{window_->Row(1).opacityBox, window_->DrawingArea, window_->NewLayer},
               {window_->Row(2).opacityBox, window_->NewLayer, window_->DrawingArea}};
  for (const auto& s : sides) {
    SCOPED_TRACE(s.box->objectName().toStdString());
    // The percent label is found as the child of the slider's parent whose buddy is that slider.
    const QList<QLabel*> labels = s.box->parentWidget()->findChildren<QLabel*>();
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&](const QLabel* l) { return l->buddy() == s.box; });
    ASSERT_NE(label, labels.end());
    EXPECT_TRUE((*label)->isVisible());
    EXPECT_EQ(s.box->minimum(), 0);
    EXPECT_EQ(s.box->maximum(), 100);
    EXPECT_EQ((*label)->text(), QStringLiteral("50 %"));
    const double otherBefore = s.other->opacity;
    s.box->setFocus();
    // One Up key step must raise the layer above 0.5 and update the label to the new value.
    QTest::keyClick(s.box, Qt::Key_Up);
    EXPECT_GT(s.layer->opacity, 0.5);
    EXPECT_DOUBLE_EQ(s.layer->opacity, s.box->value() / 100.0);
    EXPECT_EQ((*label)->text(), QString::number(s.box->value()) + QStringLiteral(" %"));
    EXPECT_EQ(s.other->opacity, otherBefore);
  }
}

TEST_F(WindowTest, FirstStartTakesTwoThirdsOfTheScreenInTheMiddle) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = window_->geometry();
  // The frame takes two thirds of the available screen area and is centred, within two pixels for
  // rounding.
  EXPECT_NEAR(frame.width(), room.width() * 2 / 3, 2);
  EXPECT_NEAR(frame.height(), room.height() * 2 / 3, 2);
  EXPECT_NEAR(frame.center().x(), room.center().x(), 2);
  EXPECT_NEAR(frame.center().y(), room.center().y(), 2);

  // Stored settings win from then on, even "no colour" and a small window.
  Close();
  // Settings written before Open() override the first-start size, even at 330 × 250.
  WriteSettings("[Form]\nF1_X=10\nF1_Y=20\nF1_W=330\nF1_H=250\n[Disp]\nCol1=-1\nCol2=147\n");
  Open();
  EXPECT_EQ(window_->size(), QSize(330, 250));
  // Col1=-1 leaves the combo with no selection.
  EXPECT_EQ(window_->Row(1).colorCombo->currentIndex(), -1);
  EXPECT_EQ(window_->Row(2).colorCombo->currentIndex(), 147);
}

// A first look at two drawings shows the old one in red, the new one in blue.
// A first start shows the changes (highlight mode); H shows the two
// drawings over each other, in red and blue.
TEST_F(WindowTest, FirstStartShowsTheChangesThenTheTwoDrawingsInRedAndBlue) {
  if (!HaveFixtures({"Test6.jww", "Test7.jww"})) GTEST_SKIP() << "no fixtures";
  // In this test the files are loaded with ChooseForSlot and then Settle.
  window_->ChooseForSlot(1, FixturePath("Test6.jww"));
  window_->ChooseForSlot(2, FixturePath("Test7.jww"));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(window_->HighlightShown());
  QTest::keyClick(window_.get(), Qt::Key_H);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(window_->HighlightShown());
  // Counts non-white pixels as ink when they are a tint of the given pure colour. For red, the red
  // channel must be 255 and blue must equal green, so an antialiased (255,200,200) counts and
  // (200,0,0) does not. Blue works the other way round.
  const auto inkOnly = [](const QImage& layer, int r, int g, int b) {
    int ink = 0, other = 0;
    for (int y = 0; y < layer.height(); ++y) {
      for (int x = 0; x < layer.width(); ++x) {
        const QRgb c = layer.pixel(x, y) & 0xFFFFFF;
        if (c == 0xFFFFFF) continue;
        // Antialiased edges mix the colour with white.
        const bool mix = (r == 255 ? qRed(c) == 255 : qRed(c) == qGreen(c)) &&
                         (b == 255 ? qBlue(c) == 255 : qBlue(c) == qGreen(c)) && g == 0;
        (mix ? ink : other)++;
      }
    }
    // True only if some ink was found and no other colour appears.
    return ink > 0 && other == 0;
  };
  EXPECT_TRUE(inkOnly(OnPaper(window_->DrawingArea->image), 255, 0, 0));
  EXPECT_TRUE(inkOnly(OnPaper(window_->NewLayer->image), 0, 0, 255));
}

// Recent files and the hairline and highlight switches come back in the
// next run; the history lives in its own section of the settings file.
TEST_F(WindowTest, HistoryAndSwitchesSurviveTheRun) {
  // The paths include non-ASCII characters and a space, to check they survive the file as written.
  const QString a = QStringLiteral("/srv/図面/plan-a.jww");
  const QString b = QStringLiteral("/srv/plan b.jww");
  window_->Row(1).history->addItem(a);
  window_->Row(1).history->addItem(b);
  window_->Row(2).history->addItem(b);
  // W turns the hairline switch on and H turns highlight off, from their first-start values.
  QTest::keyClick(window_.get(), Qt::Key_W);
  QTest::keyClick(window_.get(), Qt::Key_H);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(window_->Hairline);
  EXPECT_FALSE(window_->Highlight);
  Close();

  QFile ini(dir_.filePath(QStringLiteral("config/quenlo.ini")));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(ini.readAll());
  // Each slot's entries are written in order as H<slot>_<index> under a [History] section.
  EXPECT_TRUE(
      text.contains(QStringLiteral("[History]\nH1_0=") + a + "\nH1_1=" + b + "\nH2_0=" + b));

  Open();
  ASSERT_EQ(window_->Row(1).history->count(), 2);
  EXPECT_EQ(window_->Row(1).history->itemText(0), a);
  EXPECT_EQ(window_->Row(1).history->itemText(1), b);
  // Restored entries do not select one, since no file is loaded.
  EXPECT_EQ(window_->Row(1).history->currentIndex(), -1);  // nothing loaded yet
  ASSERT_EQ(window_->Row(2).history->count(), 1);
  EXPECT_TRUE(window_->Hairline);
  EXPECT_FALSE(window_->Highlight);

  // One entry fewer is one entry fewer in the file too.
  window_->Row(1).history->removeItem(1);
  Close();
  Open();
  EXPECT_EQ(window_->Row(1).history->count(), 1);
  EXPECT_EQ(window_->Row(2).history->count(), 1);
}

TEST_F(WindowTest, PortableSettingsAndEnvironmentBesideTheProgram) {
  Close();
  // Without the config file, the settings file beside the program in bin/ is the one read.
  QFile::remove(dir_.filePath(QStringLiteral("config/quenlo.ini")));
  QDir().mkpath(dir_.filePath(QStringLiteral("bin")));
  QFile ini(dir_.filePath(QStringLiteral("bin/quenlo.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Disp]\nCol2=9\nOpa1=0.75\n");
  ini.close();
  QFile jwf(dir_.filePath(QStringLiteral("bin/Jw_win.jwf")));
  ASSERT_TRUE(jwf.open(QIODevice::WriteOnly));
  // The environment file uses CRLF line endings and ends with an END line.
  jwf.write("# environment\r\nref_file = jwref.txt\r\nEND\r\n");
  jwf.close();

  Open();
  EXPECT_EQ(window_->SettingsFile, ini.fileName());
  EXPECT_EQ(window_->Row(2).colorCombo->currentIndex(), 9);
  EXPECT_DOUBLE_EQ(window_->DrawingArea->opacity, 0.75);
  // The ref_file value comes back upper-cased.
  EXPECT_EQ(window_->TextVariableFile, QStringLiteral("JWREF.TXT"));
  Close();
  // Closing writes back to bin/quenlo.ini and does not create the config file.
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("config/quenlo.ini"))));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().contains("F1_W="));
}

}  // namespace
}  // namespace quenlo
