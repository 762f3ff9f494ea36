#include "core/optionsdialog/option_lists.h"

namespace velmora::core::optionsdialog {

QStringList faxServiceItems() {
  return {QStringLiteral("symantec WinFax PRO (8/9/10)"), QStringLiteral("Microsoft Office Fax"),
          QStringLiteral("ActiveFax"), QStringLiteral("Tobit Faxware (David)")};
}

QStringList faxServiceCodes() {
  return {QStringLiteral("WINFAX"), QStringLiteral("MSFAX"), QStringLiteral("ACTIVEFAX"), QStringLiteral("FAXWARE")};
}

QString automaticPrinterItem() { return QStringLiteral("Automatisch"); }

QStringList currencyItems() {
  return {QStringLiteral("€"), QStringLiteral("$"), QStringLiteral("£"), QStringLiteral("SFr")};
}

QStringList officeVersionItems() {
  return {QStringLiteral("Microsoft(R) Office 97"), QStringLiteral("Microsoft(R) Office 2000"),
          QStringLiteral("Microsoft(R) Office XP 2002/2003"), QStringLiteral("Microsoft(R) Office 2003")};
}

QStringList mailFormatItems() { return {QStringLiteral("HTML"), QStringLiteral("Text")}; }

QStringList languageDriverItems() { return {QStringLiteral("ISO8859_1"), QStringLiteral("NONE")}; }

QStringList collationItems() { return {QStringLiteral("DE_DE"), QStringLiteral("EN_US"), QStringLiteral("NONE")}; }

QStringList scriptRunStateItems() {
  return {QStringLiteral("Keine velmScripts ausführen"), QStringLiteral("Nur zertifizierte velmScripts ausführen"),
          QStringLiteral("Alle velmScripts ausführen")};
}

}  // namespace velmora::core::optionsdialog
