#include "database/strings/master_data_objects.h"

#include "platform/db/cursor.h"
#include "platform/db/sql_identifier.h"
#include "platform/db/statement.h"

namespace velmora::database {

TStringsData::TStringsData(db::Connection& connection, QObject* owner) : TBasicData(connection, owner) {}

void TStringsData::Open(int Object) {
  load(QStringLiteral("SELECT STR_ID, OBJECT, ID, STR1, STR2 FROM STRINGS WHERE OBJECT = :OBJECT ORDER BY STR_ID"),
       {{"OBJECT", Object}});
}

void TStringsData::Close() { QueryDataSet().close(); }

void TStringsData::Insert(const QString& Str1, const QString& Str2, int Object, int Id) {
  try {
    execute(QStringLiteral("INSERT INTO STRINGS (OBJECT, ID, STR1, STR2) VALUES (:OBJECT, :ID, :STR1, :STR2)"),
            {{"OBJECT", Object}, {"ID", Id}, {"STR1", Str1}, {"STR2", Str2}});
  } catch (...) {
    Open(Object);
    throw;
  }
  Open(Object);
}

void TStringsData::Update(int StrId, const QString& Str1, const QString& Str2, int Object, int Id) {
  try {
    execute(QStringLiteral("UPDATE STRINGS SET OBJECT = :OBJECT, ID = :ID, STR1 = :STR1, STR2 = :STR2 "
                           "WHERE STR_ID = :STR_ID"),
            {{"OBJECT", Object}, {"ID", Id}, {"STR1", Str1}, {"STR2", Str2}, {"STR_ID", StrId}});
  } catch (...) {
    Open(Object);
    throw;
  }
  Open(Object);
}

void TStringsData::Delete(int StrId) {
  execute(QStringLiteral("DELETE FROM STRINGS WHERE STR_ID = :STR_ID"), {{"STR_ID", StrId}});
}

TObjLinkZData::TObjLinkZData(db::Connection& connection, int SelectObjZ, int SelectLink, QObject* owner)
    : TBasicData(connection, owner), Select_ObjZ(SelectObjZ), Select_Link(SelectLink) {
  Refresh();
}

void TObjLinkZData::Refresh() {
  try {
    load(QStringLiteral("SELECT OBJ_ID, OBJZID, LINK1_ID, LINK2_ID, WERT FROM OBJLINKZ "
                        "WHERE OBJZID = :OBJZID AND LINK1_ID = :LINK1_ID ORDER BY OBJ_ID"),
         {{"OBJZID", Select_ObjZ}, {"LINK1_ID", Select_Link}});
  } catch (const std::exception&) {
    QueryDataSet().close();
  }
}

void TObjLinkZData::Add(int Link1Id, const QString& Wert) {
  execute(QStringLiteral("INSERT INTO OBJLINKZ (OBJZID, LINK1_ID, WERT) VALUES (:OBJZID, :LINK1_ID, :WERT)"),
          {{"OBJZID", Select_ObjZ}, {"LINK1_ID", Link1Id}, {"WERT", Wert}});
  Refresh();
}

void TObjLinkZData::SetLink(int Link1Id, int Link2Id, const QString& Wert) {
  db::Statement count(transaction(),
                      QStringLiteral("SELECT COUNT(*) FROM OBJLINKZ WHERE OBJZID = :OBJZID AND LINK1_ID = :LINK1_ID"));
  count.setParam(QStringLiteral("OBJZID"), Select_ObjZ);
  count.setParam(QStringLiteral("LINK1_ID"), Link1Id);
  db::Cursor cursor = count.openCursor();
  const bool exists = cursor.fetch() && cursor.value(0).toInt() > 0;
  cursor.close();

  if (exists && Wert.isEmpty()) {
    execute(QStringLiteral("DELETE FROM OBJLINKZ WHERE OBJZID = :OBJZID AND LINK1_ID = :LINK1_ID"),
            {{"OBJZID", Select_ObjZ}, {"LINK1_ID", Link1Id}});
  } else if (exists) {
    execute(QStringLiteral("UPDATE OBJLINKZ SET LINK2_ID = :LINK2_ID, WERT = :WERT "
                           "WHERE OBJZID = :OBJZID AND LINK1_ID = :LINK1_ID"),
            {{"LINK2_ID", Link2Id}, {"WERT", Wert}, {"OBJZID", Select_ObjZ}, {"LINK1_ID", Link1Id}});
  } else if (!Wert.isEmpty()) {
    execute(QStringLiteral("INSERT INTO OBJLINKZ (OBJZID, LINK1_ID, LINK2_ID, WERT) "
                           "VALUES (:OBJZID, :LINK1_ID, :LINK2_ID, :WERT)"),
            {{"OBJZID", Select_ObjZ}, {"LINK1_ID", Link1Id}, {"LINK2_ID", Link2Id}, {"WERT", Wert}});
  }
}

void TObjLinkZData::DeleteById(int Id) {
  execute(QStringLiteral("DELETE FROM OBJLINKZ WHERE OBJ_ID = :OBJ_ID"), {{"OBJ_ID", Id}});
  Refresh();
}

void TObjLinkZData::DeleteAll() {
  execute(QStringLiteral("DELETE FROM OBJLINKZ WHERE OBJZID = :OBJZID AND LINK1_ID = :LINK1_ID"),
          {{"OBJZID", Select_ObjZ}, {"LINK1_ID", Select_Link}});
}

TAktionTmpSQL::TAktionTmpSQL(db::Connection& connection, const QString& collation, QObject* owner)
    : TBasicData(connection, owner), collation_(db::quoteIdentifier(collation)) {
  Refresh();
}

void TAktionTmpSQL::Refresh() {
  load(QStringLiteral("SELECT * FROM AKTION ORDER BY AKTION_NAME COLLATE ") + collation_ + QStringLiteral(", CREATED"));
}

TAdressInfoTmpSQL::TAdressInfoTmpSQL(db::Connection& connection, const QString& collation, QObject* owner)
    : TBasicData(connection, owner), collation_(db::quoteIdentifier(collation)) {
  Refresh();
}

void TAdressInfoTmpSQL::Refresh() {
  load(QStringLiteral("SELECT EIGENSCHAFT_NAME, EIGENSCHAFT_ID FROM EIGENSCHAFT WHERE GRUPPE IS NULL "
                      "ORDER BY EIGENSCHAFT_NAME COLLATE ") +
       collation_);
}

}  // namespace velmora::database
