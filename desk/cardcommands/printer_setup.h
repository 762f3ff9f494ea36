#pragma once

class QPrinter;
class QWidget;

// "Drucker-Einstellung...": the printer and page the user chose for the
// program's printouts. The choice is kept under the user's registry key
// ("Software\korrand\velm1\Printer") so that every printing part starts
// from it: printer name, paper size, orientation, colour mode and duplex.
namespace velmora::desk {

void keepPrinterSettings(const QPrinter& printer);
// The kept choice onto the printer; a printer without a kept choice (or a
// kept printer that is no longer installed) keeps its own.
void applyPrinterSettings(QPrinter& printer);

// The printer set-up dialog over the kept choice; OK keeps the new one.
void DruckerEinstellung1Click(QWidget* parent);

}  // namespace velmora::desk
