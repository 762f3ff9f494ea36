/*
 * Carries a printer choice between a QPrinter and text values under one registry key. The dialog
 * handler loads the kept values into a fresh QPrinter, shows the print dialog over it and writes
 * the values back only when the dialog is accepted. Saving writes the enum settings as decimal
 * numbers and loading casts them back, so both sides must agree on value names and format. A key
 * or value that is missing leaves the printer's own setting in place.
 */
#include "desk/cardcommands/printer_setup.h"

#include "core/log/velmconsole.h"
#include "platform/registry/registry.h"
#include "platform/ui/translate.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <exception>
#include <optional>

namespace velmora::desk {

namespace {

const QString kPrinterKey = QStringLiteral("\\Software\\korrand\\velm1\\Printer");
const QString kName = QStringLiteral("PrinterName");
const QString kPageSize = QStringLiteral("PageSize");
const QString kOrientation = QStringLiteral("Orientation");
const QString kColorMode = QStringLiteral("ColorMode");
const QString kDuplex = QStringLiteral("Duplex");

// Gives nullopt for a missing value and also for text that is not a whole number, so the caller
// skips the setting: "12" gives 12, "A4" gives nullopt.
std::optional<int> keptNumber(registry::Registry& reg, const QString& name) {
  if (!reg.ValueExists(name)) return std::nullopt;
  bool ok = false;
  const int value = reg.ReadString(name).toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

void keepPrinterSettings(const QPrinter& printer) {
  registry::Registry reg;
  // When the key cannot be opened nothing is kept, and the caller is not told.
  if (!reg.OpenKey(kPrinterKey, true)) return;
  reg.WriteString(kName, printer.printerName());
  reg.WriteString(kPageSize, QString::number(static_cast<int>(printer.pageLayout().pageSize().id())));
  reg.WriteString(kOrientation, QString::number(static_cast<int>(printer.pageLayout().orientation())));
  reg.WriteString(kColorMode, QString::number(static_cast<int>(printer.colorMode())));
  reg.WriteString(kDuplex, QString::number(static_cast<int>(printer.duplex())));
}

void applyPrinterSettings(QPrinter& printer) {
  registry::Registry reg;
  if (!reg.OpenKeyReadOnly(kPrinterKey)) return;
  if (reg.ValueExists(kName)) {
    const QString name = reg.ReadString(kName);
    // The printer is chosen first, so that the page size, orientation, colour mode and duplex
    // below are set on the chosen device.
    if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name)) printer.setPrinterName(name);
  }
  // Custom is passed over because the id alone carries no width and height to rebuild the size
  // from.
  if (const auto size = keptNumber(reg, kPageSize); size && *size != QPageSize::Custom)
    printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(*size)));
  if (const auto orientation = keptNumber(reg, kOrientation))
    printer.setPageOrientation(static_cast<QPageLayout::Orientation>(*orientation));
  if (const auto colorMode = keptNumber(reg, kColorMode))
    printer.setColorMode(static_cast<QPrinter::ColorMode>(*colorMode));
  if (const auto duplex = keptNumber(reg, kDuplex)) printer.setDuplex(static_cast<QPrinter::DuplexMode>(*duplex));
}

void DruckerEinstellung1Click(QWidget* parent) {
  try {
    QPrinter printer;
    // The dialog works on this printer object, so the kept choice has to be on it before the
    // dialog is shown.
    applyPrinterSettings(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(ui::translate("Drucker-Einstellung"));
    // Only the printer and its page: what to print is chosen by each printout.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    if (dialog.exec() == QDialog::Accepted) keepPrinterSettings(printer);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.DruckerEinstellung1Click"));
  }
}

}  // namespace velmora::desk
