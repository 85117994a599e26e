#pragma once

// Canvas values as Qt's, shared by the QtCanvas files.

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <string_view>

#include "render/CanvasTypes.h"

namespace quenlo {

// Fonts exist only with a GUI application; without one Qt would abort at
// the first text, so text is then left out.
inline bool FontsAvailable() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

inline QColor Argb(uint32_t c) { return QColor::fromRgba(c); }

inline QRectF ToQ(const CanvasRect& r) {
  return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

inline QTransform ToQ(const CanvasMatrix& m) {
  return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy);
}

inline QString ToQString(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace quenlo
