#pragma once

#include <QString>

#include <optional>

// The kinds of user-defined data fields. The database keeps a kind as its
// code EART, the ordinal + 1 (1 text ... 7 note).
namespace velmora::database {

enum class TFieldTyp { ftText, ftDropDown, ftoDate, ftMoney, ftCheckCombo, ftSerialNumber, ftNote };

inline constexpr TFieldTyp kAllFieldKinds[] = {TFieldTyp::ftText,  TFieldTyp::ftDropDown,   TFieldTyp::ftoDate,
                                               TFieldTyp::ftMoney, TFieldTyp::ftCheckCombo, TFieldTyp::ftSerialNumber,
                                               TFieldTyp::ftNote};

int kindCode(TFieldTyp kind);
// The kind of a stored code; nothing for a code outside 1 to 7.
std::optional<TFieldTyp> kindOfCode(int eart);

// Lists, multiple choices and serial numbers keep preset entries (EVALUE);
// for a serial number they are its three links.
bool keepsPresets(TFieldTyp kind);

// The caption of the kind in the definition dialog ("freies Eingabefeld", ...).
QString kindCaption(TFieldTyp kind);

}  // namespace velmora::database
