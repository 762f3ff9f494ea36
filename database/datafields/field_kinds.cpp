#include "database/datafields/field_kinds.h"

namespace velmora::database {

int kindCode(TFieldTyp kind) { return static_cast<int>(kind) + 1; }

std::optional<TFieldTyp> kindOfCode(int eart) {
  if (eart < 1 || eart > kindCode(TFieldTyp::ftNote)) return std::nullopt;
  return static_cast<TFieldTyp>(eart - 1);
}

bool keepsPresets(TFieldTyp kind) {
  return kind == TFieldTyp::ftDropDown || kind == TFieldTyp::ftCheckCombo || kind == TFieldTyp::ftSerialNumber;
}

QString kindCaption(TFieldTyp kind) {
  switch (kind) {
    case TFieldTyp::ftText: return QStringLiteral("freies Eingabefeld");
    case TFieldTyp::ftDropDown: return QStringLiteral("Auswahlliste");
    case TFieldTyp::ftoDate: return QStringLiteral("Datumsfeld");
    case TFieldTyp::ftMoney: return QStringLiteral("Währungsfeld");
    case TFieldTyp::ftCheckCombo: return QStringLiteral("Mehrfachzuweisung");
    case TFieldTyp::ftSerialNumber: return QStringLiteral("Seriennummer");
    case TFieldTyp::ftNote: return QStringLiteral("Notizfeld");
  }
  return QString();
}

}  // namespace velmora::database
