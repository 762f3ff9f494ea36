#pragma once

#include <QString>
#include <QStringList>

// The fixed item lists of the options dialog's pick lists, in their order,
// and the option values they stand for. Display texts are the untranslated
// German ones; the dialog translates them when it fills its boxes.
namespace velmora::core::optionsdialog {

// "faxservice": the products and the FaxSrv code of each.
QStringList faxServiceItems();
QStringList faxServiceCodes();  // "WINFAX", "MSFAX", "ACTIVEFAX", "FAXWARE"
// The first entry of "stdprinter", followed by the system's printers.
QString automaticPrinterItem();
// "land_cur": the offered currency symbols (free text besides).
QStringList currencyItems();
// "qrtowordver" and "qrtoformat": the option is the item index as text.
QStringList officeVersionItems();
QStringList mailFormatItems();
// "sprachtreiber" and "sorttreiber": the option is the entry itself.
QStringList languageDriverItems();
QStringList collationItems();
// "runstate": the option CC# is the item index.
QStringList scriptRunStateItems();

}  // namespace velmora::core::optionsdialog
