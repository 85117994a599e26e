#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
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

const auto* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

TEST_F(WindowTest, StartsEmptyWithOnePixelPerMillimetreOnTheOrigin) {
  TForm1& f = *form_;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Quenlo"));
  for (ColorComboBox* combo : {f.ColorComboBox1, f.ColorComboBox2}) {
    EXPECT_EQ(combo->count(), 148);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Aliceblue"));
    EXPECT_EQ(combo->itemText(146), QStringLiteral("Yellowgreen"));
    EXPECT_EQ(combo->itemText(147), QStringLiteral("Null"));
    EXPECT_FALSE(combo->itemIcon(119).isNull());
  }
  // A first start: old in red, new in blue, so a first look shows what differs.
  EXPECT_EQ(f.ColorComboBox1->currentText(), QStringLiteral("Red"));
  EXPECT_EQ(f.ColorComboBox2->currentText(), QStringLiteral("Blue"));
  EXPECT_EQ(f.SmallScrollBar1->value(), 50);
  EXPECT_EQ(f.SmallScrollBar2->value(), 50);
  EXPECT_EQ(f.Layout1->opacity, 0.5);
  EXPECT_EQ(f.Layout2->opacity, 0.5);
  EXPECT_EQ(f.Button1->text(), QStringLiteral("参照"));
  EXPECT_EQ(f.Button2->text(), QStringLiteral("参照"));
  EXPECT_EQ(f.ComboBox1->count(), 0);
  EXPECT_TRUE(f.Label1->text().isEmpty());
  EXPECT_TRUE(f.Label2->text().isEmpty());
  EXPECT_TRUE(f.Label3->text().isEmpty());
  EXPECT_FALSE(f.Hairline);
  EXPECT_TRUE(f.Highlight);  // the changes are what a first look wants
  EXPECT_TRUE(f.ActionNamed(QStringLiteral("actionHighlight"))->isChecked());
  EXPECT_FALSE(f.Selection1->isVisible());
  EXPECT_EQ(f.Layout2->geometry(), f.Layout1->rect());

  EXPECT_EQ(f.JwType, 0);
  EXPECT_EQ(f.MouseBtnState, 0);
  EXPECT_EQ(f.mwheel1, 1);
  EXPECT_EQ(f.mwheel2, 2);
  EXPECT_EQ(f.Switches.coljww, 2);
  EXPECT_EQ(f.Switches.ltypjww, 2);
  EXPECT_TRUE(f.ref_file.isEmpty());
  EXPECT_EQ(V().WinScale, 1);
  EXPECT_EQ(V().ScrW, f.Layout1->width());
  EXPECT_EQ(V().ScrH, f.Layout1->height());
  EXPECT_DOUBLE_EQ(V().WinXmin + V().WinXmax, 0);
  EXPECT_DOUBLE_EQ(V().WinYmin + V().WinYmax, 0);
  EXPECT_DOUBLE_EQ(V().WinXmax - V().WinXmin, V().ScrW);
  EXPECT_EQ(Ext().DrawXmin, -200);
  EXPECT_EQ(Ext().DrawYmax, 200);
  EXPECT_TRUE(Slot(1).Att.GetDisplayMode());
  EXPECT_TRUE(Slot(2).Att.GetDisplayMode());
  EXPECT_EQ(f.Session().ExeFileName, Paths().exeFile.toStdU16String());
  EXPECT_EQ(f.Session().AppPath,
            (QFileInfo(Paths().exeFile).absolutePath() + "/").toStdU16String());
}

TEST_F(WindowTest, TheRunFolderLivesForTheRunOnly) {
  const QString root = form_->BindImageRoot();
  Close();
  EXPECT_FALSE(QDir(root).exists());
}

TEST_F(WindowTest, SettingsOfOneRunAreThoseOfTheNext) {
  form_->ColorComboBox1->setCurrentIndex(119);  // Red
  form_->ColorComboBox2->setCurrentIndex(kNullColorIndex);
  form_->SmallScrollBar1->setValue(30);
  form_->SmallScrollBar2->setValue(80);
  form_->ZFolder = QStringLiteral("/srv/図面/");
  const QSize size = form_->size();
  EXPECT_DOUBLE_EQ(form_->Layout1->opacity, 0.3);
  Close();

  const QString ini = dir_.filePath(QStringLiteral("config/quenlo.ini"));
  const SettingsRead saved = ReadViewerSettings(ini.toStdString(), u"");
  EXPECT_EQ(saved.values.Col1, 119);
  EXPECT_EQ(saved.values.Col2, 147);
  EXPECT_DOUBLE_EQ(saved.values.Opa2, 0.8);
  EXPECT_EQ(saved.values.F1_W, size.width());

  Open();
  EXPECT_EQ(form_->ColorComboBox1->currentIndex(), 119);
  EXPECT_EQ(form_->ColorComboBox2->currentIndex(), 147);
  EXPECT_EQ(form_->SmallScrollBar1->value(), 30);
  EXPECT_EQ(form_->SmallScrollBar2->value(), 80);
  // The change handlers put the restored opacities on the layers.
  EXPECT_DOUBLE_EQ(form_->Layout1->opacity, 0.3);
  EXPECT_DOUBLE_EQ(form_->Layout2->opacity, 0.8);
  EXPECT_EQ(form_->ZFolder, QStringLiteral("/srv/図面/"));
  EXPECT_EQ(form_->size(), size);
}

// Each slot's opacity is a slider with its value in percent beside it; a step of it changes
// that layer only.
TEST_F(WindowTest, OpacityIsALabelledPercentage) {
  const struct {
    QSlider* box;
    LayerView* layer;
    LayerView* other;
  } sides[] = {{form_->SmallScrollBar1, form_->Layout1, form_->Layout2},
               {form_->SmallScrollBar2, form_->Layout2, form_->Layout1}};
  for (const auto& s : sides) {
    SCOPED_TRACE(s.box->objectName().toStdString());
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
    QTest::keyClick(s.box, Qt::Key_Up);
    EXPECT_GT(s.layer->opacity, 0.5);
    EXPECT_DOUBLE_EQ(s.layer->opacity, s.box->value() / 100.0);
    EXPECT_EQ((*label)->text(), QString::number(s.box->value()) + QStringLiteral(" %"));
    EXPECT_EQ(s.other->opacity, otherBefore);
  }
}

TEST_F(WindowTest, FirstStartTakesTwoThirdsOfTheScreenInTheMiddle) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = form_->geometry();
  EXPECT_NEAR(frame.width(), room.width() * 2 / 3, 2);
  EXPECT_NEAR(frame.height(), room.height() * 2 / 3, 2);
  EXPECT_NEAR(frame.center().x(), room.center().x(), 2);
  EXPECT_NEAR(frame.center().y(), room.center().y(), 2);

  // Stored settings win from then on, even "no colour" and a small window.
  Close();
  WriteSettings("[Form]\nF1_X=10\nF1_Y=20\nF1_W=330\nF1_H=250\n[Disp]\nCol1=-1\nCol2=147\n");
  Open();
  EXPECT_EQ(form_->size(), QSize(330, 250));
  EXPECT_EQ(form_->ColorComboBox1->currentIndex(), -1);
  EXPECT_EQ(form_->ColorComboBox2->currentIndex(), 147);
}

// A first look at two drawings shows the old one in red, the new one in blue.
// A first start shows the changes (highlight mode); H shows the two
// drawings over each other, in red and blue.
TEST_F(WindowTest, FirstStartShowsTheChangesThenTheTwoDrawingsInRedAndBlue) {
  if (!HaveFixtures({"Test6.jww", "Test7.jww"})) GTEST_SKIP() << "no fixtures";
  form_->ChooseForSlot(1, FixturePath("Test6.jww"));
  form_->ChooseForSlot(2, FixturePath("Test7.jww"));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(form_->HighlightShown());
  QTest::keyClick(form_.get(), Qt::Key_H);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(form_->HighlightShown());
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
    return ink > 0 && other == 0;
  };
  EXPECT_TRUE(inkOnly(OnPaper(form_->Layout1->image), 255, 0, 0));
  EXPECT_TRUE(inkOnly(OnPaper(form_->Layout2->image), 0, 0, 255));
}

// Recent files and the hairline and highlight switches come back in the
// next run; the history lives in its own section of the settings file.
TEST_F(WindowTest, HistoryAndSwitchesSurviveTheRun) {
  const QString a = QStringLiteral("/srv/図面/plan-a.jww");
  const QString b = QStringLiteral("/srv/plan b.jww");
  form_->ComboBox1->addItem(a);
  form_->ComboBox1->addItem(b);
  form_->ComboBox2->addItem(b);
  QTest::keyClick(form_.get(), Qt::Key_W);
  QTest::keyClick(form_.get(), Qt::Key_H);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(form_->Hairline);
  EXPECT_FALSE(form_->Highlight);
  Close();

  QFile ini(dir_.filePath(QStringLiteral("config/quenlo.ini")));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(ini.readAll());
  EXPECT_TRUE(
      text.contains(QStringLiteral("[History]\nH1_0=") + a + "\nH1_1=" + b + "\nH2_0=" + b));

  Open();
  ASSERT_EQ(form_->ComboBox1->count(), 2);
  EXPECT_EQ(form_->ComboBox1->itemText(0), a);
  EXPECT_EQ(form_->ComboBox1->itemText(1), b);
  EXPECT_EQ(form_->ComboBox1->currentIndex(), -1);  // nothing loaded yet
  ASSERT_EQ(form_->ComboBox2->count(), 1);
  EXPECT_TRUE(form_->Hairline);
  EXPECT_FALSE(form_->Highlight);

  // One entry fewer is one entry fewer in the file too.
  form_->ComboBox1->removeItem(1);
  Close();
  Open();
  EXPECT_EQ(form_->ComboBox1->count(), 1);
  EXPECT_EQ(form_->ComboBox2->count(), 1);
}

TEST_F(WindowTest, PortableSettingsAndEnvironmentBesideTheProgram) {
  Close();
  QFile::remove(dir_.filePath(QStringLiteral("config/quenlo.ini")));
  QDir().mkpath(dir_.filePath(QStringLiteral("bin")));
  QFile ini(dir_.filePath(QStringLiteral("bin/quenlo.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Disp]\nCol2=9\nOpa1=0.75\n");
  ini.close();
  QFile jwf(dir_.filePath(QStringLiteral("bin/Jw_win.jwf")));
  ASSERT_TRUE(jwf.open(QIODevice::WriteOnly));
  jwf.write("# environment\r\nref_file = jwref.txt\r\nEND\r\n");
  jwf.close();

  Open();
  EXPECT_EQ(form_->IniFile, ini.fileName());
  EXPECT_EQ(form_->ColorComboBox2->currentIndex(), 9);
  EXPECT_DOUBLE_EQ(form_->Layout1->opacity, 0.75);
  EXPECT_EQ(form_->ref_file, QStringLiteral("JWREF.TXT"));
  Close();
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("config/quenlo.ini"))));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().contains("F1_W="));
}

}  // namespace
}  // namespace quenlo
