#pragma once

#include <QMimeData>
#include <QStringList>

namespace quenlo {

// The local .jww files of a drag or a drop, in the order given; empty when
// anything else is in it (another kind of file, a web address).
QStringList DroppedDrawings(const QMimeData* mime);

}  // namespace quenlo
