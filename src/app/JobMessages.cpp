/*
 * Turns a slot number and a job failure into the window's translated texts.
 */
#include "app/JobMessages.h"

#include <QCoreApplication>

namespace quenlo {

namespace {

struct JobTexts {
  Q_DECLARE_TR_FUNCTIONS(quenlo::JobTexts)
};

}  // namespace

// Any slot other than 1 is named NEW.
QString SideName(int slot) { return slot == 1 ? JobTexts::tr("OLD") : JobTexts::tr("NEW"); }

QString FaultMessage(const JobFault& fault) {
  switch (fault.kind) {
    case JobFailure::OutOfMemory:
      return JobTexts::tr("Out of memory.");
    case JobFailure::Io:
      return JobTexts::tr("The file cannot be read or written: %1")
          .arg(QString::fromStdString(fault.detail));
    case JobFailure::DamagedFile:
    // These kinds share the damaged-file message after the switch.
    case JobFailure::None:
      break;
  }
  return JobTexts::tr("The file is damaged: %1").arg(QString::fromStdString(fault.detail));
}

}  // namespace quenlo
