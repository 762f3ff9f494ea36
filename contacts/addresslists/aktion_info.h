#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One stored address list or phone campaign (a row of AKTION) in memory: its
// name, owner, the lines that open it, the count query, the SELECT, WHERE
// and ORDER texts and the 16184-byte search record. A plain value: whoever
// holds one owns it.
namespace velmora::contacts {

class TAktionInfo {
 public:
  QStringList CNTSQL;  // the count query; its one result column is ACNT
  QString OrderText, SelectText, WhereText;
  int AKTION_ID = -1;
  QString AKTION_NAME;
  QDateTime Created, Updated;
  int Mitarbeiter = -1;                              // the owner's MITARBEITER_ID; -1 = all users
  QByteArray FieldValues = QByteArray(16184, '\0');  // the search record (search_record.h)
  QStringList SQL;                                   // the lines with which the list is opened

  // Copies every member except the search record.
  void Assign(const TAktionInfo& Source);

  // The automation objects' field operations on a list. Lists keep no
  // fields of their own: adding is refused (false) and a field reads empty.
  bool AddField(const QString& FieldName, const QString& DisplayName);
  QString GetField(const QString& FieldName) const;
};

}  // namespace velmora::contacts
