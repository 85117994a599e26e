/*
 * Collects the local paths of a drop's URLs, but only when every one ends in .jww; any other URL
 * empties the whole list.
 */
#include "app/DroppedDrawings.h"

#include <QUrl>

namespace quenlo {

QStringList DroppedDrawings(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return {};
  QStringList paths;
  for (const QUrl& url : mime->urls()) {
    // A non-local URL gets an empty path, which fails the extension test below.
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (!path.endsWith(QStringLiteral(".jww"), Qt::CaseInsensitive)) return {};
    paths << path;
  }
  return paths;
}

}  // namespace quenlo
