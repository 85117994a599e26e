#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

namespace quenlo {

// Where to export the view and at what size; the kind (PNG, PDF, SVG)
// follows the path's extension.
struct ExportChoice {
  QString path;
  QSize size;
};

// Asks for the path and the size, starting from startPath and size.
std::optional<ExportChoice> AskExportChoice(QWidget* parent, const QString& startPath, QSize size);

}  // namespace quenlo
