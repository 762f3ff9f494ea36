#pragma once

#include "database/strings/basic_data.h"

// The master-data objects over one table each.
namespace velmora::database {

// The STRINGS rows of one OBJECT (all IDs).
class TStringsData : public TBasicData {
  Q_OBJECT

 public:
  explicit TStringsData(db::Connection& connection, QObject* owner = nullptr);

  void Open(int Object);
  void Close();
  // Insert and update reopen the rows of Object afterwards, also when they
  // fail (the error propagates after that).
  void Insert(const QString& Str1, const QString& Str2, int Object, int Id);
  void Update(int StrId, const QString& Str1, const QString& Str2, int Object, int Id);
  void Delete(int StrId);
};

// The OBJLINKZ rows of one kind (Select_ObjZ) and one first link
// (Select_Link), e.g. the phone-number index of an address.
class TObjLinkZData : public TBasicData {
  Q_OBJECT

 public:
  TObjLinkZData(db::Connection& connection, int SelectObjZ, int SelectLink, QObject* owner = nullptr);

  int Select_ObjZ = 0;
  int Select_Link = 0;
  bool AutoCommit = true;

  // Reloads the selection; an error leaves it closed.
  void Refresh() override;
  void Add(int Link1Id, const QString& Wert);
  // Rows of this kind with LINK1_ID = Link1Id: an empty Wert deletes them,
  // otherwise they get Link2Id and Wert; without rows a non-empty Wert
  // inserts one.
  void SetLink(int Link1Id, int Link2Id, const QString& Wert);
  void DeleteById(int Id);
  void DeleteAll();
};

// All address lists (AKTION) ordered by name in the configured collation
// (the option StdLangCollate), then by CREATED; for the address-list menu.
class TAktionTmpSQL : public TBasicData {
  Q_OBJECT

 public:
  TAktionTmpSQL(db::Connection& connection, const QString& collation, QObject* owner = nullptr);
  void Refresh() override;

 private:
  QString collation_;
};

// EIGENSCHAFT_NAME and EIGENSCHAFT_ID of the data fields in no group,
// ordered by name in the configured collation.
class TAdressInfoTmpSQL : public TBasicData {
  Q_OBJECT

 public:
  TAdressInfoTmpSQL(db::Connection& connection, const QString& collation, QObject* owner = nullptr);
  void Refresh() override;

 private:
  QString collation_;
};

}  // namespace velmora::database
