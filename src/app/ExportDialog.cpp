/*
 * Builds a modal dialog asking for a path and a pixel size, runs it, and returns the choice only
 * when the user accepts with a non-empty path. The browse button fills the path field from a save
 * dialog, starting at what the field holds.
 */
#include "app/ExportDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "viewer/ViewExport.h"

namespace quenlo {

namespace {

// Gives the dialog's texts their own translation context.
struct ExportTexts {
  Q_DECLARE_TR_FUNCTIONS(quenlo::ExportTexts)
};

}  // namespace

std::optional<ExportChoice> AskExportChoice(QWidget* parent, const QString& startPath, QSize size) {
  QDialog dialog(parent);
  dialog.setWindowTitle(ExportTexts::tr("Export view"));
  auto* path = new QLineEdit(startPath, &dialog);
  auto* browse = new QPushButton(ExportTexts::tr("Browse…"), &dialog);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(path, 1);
  pathRow->addWidget(browse);
  auto* width = new QSpinBox(&dialog);
  auto* height = new QSpinBox(&dialog);
  // Both sides are limited to 1..kMaxExportSide, so a start size outside that range is clamped by
  // the spin box.
  for (QSpinBox* box : {width, height}) {
    box->setRange(1, kMaxExportSide);
    box->setSuffix(QStringLiteral(" px"));
  }
  width->setValue(size.width());
  height->setValue(size.height());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  auto* form = new QFormLayout(&dialog);
  form->addRow(ExportTexts::tr("File (.png, .pdf, .svg)"), pathRow);
  form->addRow(ExportTexts::tr("Width"), width);
  form->addRow(ExportTexts::tr("Height"), height);
  form->addRow(buttons);
  // The lambda captures dialog and path by reference; it can only run inside exec(), while both
  // still exist.
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
    const QString chosen =
        QFileDialog::getSaveFileName(&dialog, ExportTexts::tr("Export view"), path->text(),
                                     ExportTexts::tr("Images (*.png *.pdf *.svg)"));
    // A cancelled save dialog returns an empty name, which leaves the typed path as it was.
    if (!chosen.isEmpty()) path->setText(chosen);
  });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Cancel, closing the window, or OK with an empty path all give nullopt.
  if (dialog.exec() != QDialog::Accepted || path->text().isEmpty()) return std::nullopt;
  return ExportChoice{path->text(), QSize(width->value(), height->value())};
}

}  // namespace quenlo
