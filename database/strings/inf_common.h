#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The object carried by the items of lookup lists (users, address types,
// data fields, any query): an id and up to four texts. A lookup list owns
// its items by value; whoever receives one owns it.
namespace velmora::database {

struct InfCommon {
  int Id = 0;
  QString Text;
  QString Text2;
  QString Text3;
  QString Text4;
};

// One item of a lookup list: the text shown and its object.
struct InfListItem {
  QString text;
  InfCommon info;
};

using InfList = std::vector<InfListItem>;

// The lookup routines' name for "this column is not read": "NIL" (any case).
bool IsNilColumn(const QString& name);

// Index of the first item whose object has that Id; -1 when none.
int IndexOfInfCommonId(int Id, const InfList& Strings);

// Index of the last item equal to Text ignoring case; -1 when none.
int IndexOfTextNoCase(const QString& Text, const QStringList& List);
int IndexOfTextNoCase(const QString& Text, const InfList& List);

}  // namespace velmora::database
