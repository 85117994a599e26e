#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    EXPECT_EQ(combo->currentIndex(), -1);  // no settings yet: no colour
  }
  EXPECT_EQ(f.SmallScrollBar1->value(), 50);
  EXPECT_EQ(f.SmallScrollBar2->value(), 50);
  EXPECT_EQ(f.Layout1->opacity, 0.5);
  EXPECT_EQ(f.Layout2->opacity, 0.5);
  EXPECT_EQ(f.Button1->text(), QStringLiteral("参照"));
  EXPECT_EQ(f.Button2->text(), QStringLiteral("参照"));
  EXPECT_EQ(f.ComboBox1->count(), 0);
  EXPECT_TRUE(f.Label1->text().isEmpty());
  EXPECT_TRUE(f.Label2->text().isEmpty());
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

TEST_F(WindowTest, BoundImageFoldersLiveForTheRunOnly) {
  const QString temp1 = QString::fromStdU16String(Slot(1).Doc.BindImageFolder);
  const QString temp2 = QString::fromStdU16String(Slot(2).Doc.BindImageFolder);
  EXPECT_TRUE(temp1.endsWith(QStringLiteral("/TEMP1/")));
  EXPECT_TRUE(temp2.endsWith(QStringLiteral("/TEMP2/")));
  EXPECT_TRUE(QDir(temp1).exists());
  EXPECT_TRUE(QDir(temp2).exists());
  EXPECT_TRUE(Slot(1).Doc.BindImageExp);
  EXPECT_TRUE(Slot(1).Doc.BindImageExr);
  const QString root = form_->BindImageRoot();
  Close();
  EXPECT_FALSE(QDir(temp1).exists());
  EXPECT_FALSE(QDir(temp2).exists());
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
