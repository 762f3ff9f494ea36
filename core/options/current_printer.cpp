#include "core/options/current_printer.h"

#include <QPrinterInfo>

namespace velmora::core {

namespace {
QString& currentPrinter() {
  static QString name;
  return name;
}
}  // namespace

void selectCurrentPrinter(const QString& printerName) {
  const bool known = !printerName.isEmpty() && !QPrinterInfo::printerInfo(printerName).isNull();
  currentPrinter() = known ? printerName : QPrinterInfo::defaultPrinterName();
}

QString currentPrinterName() { return currentPrinter(); }

}  // namespace velmora::core
