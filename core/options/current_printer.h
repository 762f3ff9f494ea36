#pragma once

#include <QString>

// The program's current printer, which printing starts from. Loading the
// options selects the standard printer named in the option Printer.
namespace velmora::core {

// The printer of that name when the system has it; else, and for an empty
// name, the system's default printer (empty when the system has none).
void selectCurrentPrinter(const QString& printerName);

QString currentPrinterName();

}  // namespace velmora::core
