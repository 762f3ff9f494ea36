#include "core/options/velm_options.h"

#include <QLocale>

namespace velmora::core {

TvelmOptions::TvelmOptions() {
  Money = QLocale::system().currencySymbol();
  if (Money.isEmpty()) Money = QStringLiteral("€");
}

}  // namespace velmora::core
