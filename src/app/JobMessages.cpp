#include "app/JobMessages.h"

namespace quenlo {

QString SideName(int slot) { return slot == 1 ? QStringLiteral("OLD") : QStringLiteral("NEW"); }

QString FaultMessage(const JobFault& fault) {
  switch (fault.kind) {
    case JobFailure::OutOfMemory:
      return QStringLiteral("メモリが足りません（out of memory）。");
    case JobFailure::Io:
      return QStringLiteral("ファイルを読み書きできません：") + QString::fromStdString(fault.detail);
    case JobFailure::DamagedFile:
    case JobFailure::None:
      break;
  }
  return QStringLiteral("ファイルが壊れています：") + QString::fromStdString(fault.detail);
}

}  // namespace quenlo
