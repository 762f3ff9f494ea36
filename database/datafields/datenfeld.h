#pragma once

#include "database/datafields/field_kinds.h"

#include <QString>
#include <QStringList>

#include <vector>

// One data-field definition as the program works with it: a row of
// EIGENSCHAFT with its presets (EVALUE). A field of a serial number keeps
// its three links in Listitems: the caption of the linked list field, that
// of the linked date field and the counter's name.
namespace velmora::database {

struct TDatenfeld {
  int Tag = -1;  // EIGENSCHAFT_ID; -1 until the definition is stored
  QString Caption;
  QString Hint;  // BESCHREIBUNG
  QString Groupname;
  TFieldTyp FieldTyp = TFieldTyp::ftText;
  QStringList Listitems;
  bool DropDownList = false;  // only preset entries may be entered (DROPDWN 0)
  bool PublicField = false;   // usable in letter templates (PUBLICFLD 0)

  friend bool operator==(const TDatenfeld&, const TDatenfeld&) = default;
};

using TDatenfeldListe = std::vector<TDatenfeld>;

// The three links of a serial-number field, when Listitems holds exactly
// three entries.
struct SerialLinks {
  QString listField;
  QString dateField;
  QString counter;
};
bool serialLinksOf(const TDatenfeld& field, SerialLinks& links);

}  // namespace velmora::database
