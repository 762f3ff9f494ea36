#include "core/agent/requirement_texts.h"

#include "core/branding/brand_string.h"

namespace velmora::core {

namespace {

QString productName() { return GetBrandString(7, QStringLiteral("velmora")); }

}  // namespace

QString MsgOldOperatingSystem() {
  static const QString text = []() -> QString {
    const QString p = productName();
    return QStringLiteral("Diese Version von ") + p +
           QStringLiteral(" ist nicht kompatibel mit Windows 95(TM). Besorge Dir ein Update") +
           QStringLiteral(
               " auf Windows 98(TM), Windows ME(TM), Windows 2000(TM), Windows NT (TM) oder Windows XP(TM).") +
           QStringLiteral(" Um das ganze Leistungspotential und das neue Look & Feel von ") + p +
           QStringLiteral(" zu nutzen, empfiehlt sich Windows XP") + QStringLiteral(" als Betriebsystem.");
  }();
  return text;
}

QString MsgLowScreenResolution() {
  static const QString text = []() -> QString {
    return QStringLiteral("Dein Computer verwendet eine geringe Bildschrimauflösung. ") + productName() +
           QStringLiteral(" benötigt mindestens eine Auflösung von 800x600 Pixel oder höher.") +
           QStringLiteral(
               " Du kannst die Auflösung in der Windows Systemsteuerung unter \"Anzeige\" (Registrerkarte "
               "\"Einstellung\")") +
           QStringLiteral(" ändern.");
  }();
  return text;
}

}  // namespace velmora::core
