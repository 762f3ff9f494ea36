#include "desk/relationships/relationship_store.h"

#include "database/datamodule/data_module.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace velmora::desk {

namespace {

const QString kId = QStringLiteral("ID");

void reopen(dataset::Dataset& set, const QString& sql, int id) {
  set.Close();
  set.setSql(sql);
  set.clearParams();
  set.setParam(kId, id);
  set.Open();
}

int intOrMinusOne(const db::Value& value) { return value.isNull() ? -1 : value.toInt(); }

RelationshipRow rowOf(const db::Cursor& cursor) {
  RelationshipRow row;
  row.RelationshipId = cursor.value(QStringLiteral("RELATIONSHIP_ID")).toInt();
  row.Id1 = intOrMinusOne(cursor.value(QStringLiteral("ID1")));
  row.Id2 = intOrMinusOne(cursor.value(QStringLiteral("ID2")));
  row.Id3 = intOrMinusOne(cursor.value(QStringLiteral("ID3")));
  row.Chain = intOrMinusOne(cursor.value(QStringLiteral("CHAIN")));
  row.Relship = cursor.value(QStringLiteral("RELSHIP")).toString();
  row.PersonName = cursor.value(QStringLiteral("PERSONNAME")).toString();
  return row;
}

// The other row of the chain; RelationshipId -1 when there is none.
RelationshipRow otherRowOf(db::Transaction& transaction, int chain, int relationshipId) {
  db::Statement select(transaction, QStringLiteral("SELECT * FROM RELATIONSHIP WHERE CHAIN = :CHAIN AND "
                                                   "RELATIONSHIP_ID <> :ID ORDER BY RELATIONSHIP_ID"));
  select.setParam(QStringLiteral("CHAIN"), chain);
  select.setParam(kId, relationshipId);
  db::Cursor cursor = select.openCursor();
  return cursor.fetch() ? rowOf(cursor) : RelationshipRow();
}

// The rows of one pair as they are inserted.
struct PairRows {
  RelationshipRow first;   // its key becomes the chain
  RelationshipRow second;  // ID3 always -1
};

PairRows pairFrom(const RelationshipInput& input) {
  PairRows rows;
  rows.first.Id1 = input.AdressId;
  rows.first.Id2 = input.Partner.AdressId;
  rows.first.Id3 = input.Partner.ApId >= 0 ? input.Partner.ApId : -1;
  rows.first.PersonName = rows.first.Id3 >= 0 ? input.Partner.Text : QString();
  rows.first.Relship = input.Relship;
  rows.second.Id1 = input.Partner.AdressId;
  rows.second.Id2 = input.AdressId;
  rows.second.Relship = input.RelshipReturn;
  return rows;
}

void insertRow(db::Transaction& transaction, const RelationshipRow& row, const db::Value& key, int chain) {
  db::Statement insert(transaction,
                       QStringLiteral("INSERT INTO RELATIONSHIP (RELATIONSHIP_ID, ID1, ID2, ID3, RELSHIP, CHAIN, "
                                      "PERSONNAME) VALUES (:RELATIONSHIP_ID, :ID1, :ID2, :ID3, :RELSHIP, :CHAIN, "
                                      ":PERSONNAME)"));
  insert.setParam(QStringLiteral("RELATIONSHIP_ID"), key);
  insert.setParam(QStringLiteral("ID1"), row.Id1);
  insert.setParam(QStringLiteral("ID2"), row.Id2);
  insert.setParam(QStringLiteral("ID3"), row.Id3);
  insert.setParam(QStringLiteral("RELSHIP"), row.Relship);
  insert.setParam(QStringLiteral("CHAIN"), chain);
  insert.setParam(QStringLiteral("PERSONNAME"), row.Id3 >= 0 ? db::Value(row.PersonName) : db::Value());
  insert.execute();
}

int nextKey(db::Transaction& transaction) {
  db::Statement next(transaction, QStringLiteral("SELECT GEN_ID(RELID_GEN, 1) FROM RDB$DATABASE"));
  db::Cursor cursor = next.openCursor();
  if (!cursor.fetch()) throw std::runtime_error("RELID_GEN gave no value");
  return cursor.value(0).toInt();
}

// The first row's key is taken from the generator first, so that it can
// carry its own key as the chain; the second row gets its key from the
// insert trigger.
int insertPair(db::Transaction& transaction, const PairRows& rows) {
  const int chain = nextKey(transaction);
  insertRow(transaction, rows.first, chain, chain);
  insertRow(transaction, rows.second, db::Value(), chain);
  return chain;
}

void checkInput(const RelationshipInput& input) {
  if (input.AdressId < 0 || input.Partner.AdressId < 0)
    throw std::invalid_argument("a relationship needs an address and a partner address");
  if (input.Relship.isEmpty()) throw std::invalid_argument("a relationship needs a type");
}

}  // namespace

void LoadAddressRelationships(database::TDATA& data, int AdressId) {
  reopen(*data.SQL_RELATIONSHIP,
         QStringLiteral("SELECT RELATIONSHIP_ID, PERSONNAME, CHAIN, ID2, ID1, ID3, RELSHIP, ADRESS_ID, FIRMA, FIRMA2 "
                        "FROM RELATIONSHIP, ADRESSE A WHERE ID1 = :ID AND A.ADRESS_ID = ID2 "
                        "ORDER BY RELATIONSHIP_ID"),
         AdressId);
}

void LoadRelationshipRows(database::TDATA& data, int AdressId) {
  reopen(*data.SQL_RELATIONSHIP, QStringLiteral("SELECT * FROM RELATIONSHIP WHERE ID1 = :ID"), AdressId);
}

bool LoadRelationship(database::TDATA& data, int RelationshipId) {
  dataset::Dataset& set = *data.SQL_RELATIONSHIP;
  reopen(set,
         QStringLiteral("SELECT RELATIONSHIP_ID, RELSHIP, CHAIN, ID1, ID2, ID3, ADRESS_ID, FIRMA, FIRMA2 "
                        "FROM RELATIONSHIP, ADRESSE A WHERE RELATIONSHIP_ID = :ID AND ID2 = A.ADRESS_ID"),
         RelationshipId);
  if (set.IsEmpty()) return false;
  if (intOrMinusOne(set.fieldByName(QStringLiteral("ID3")).value()) < 0) return true;
  reopen(set,
         QStringLiteral("SELECT RELATIONSHIP_ID, RELSHIP, CHAIN, ID1, ID2, ID3, A.ADRESS_ID, FIRMA, FIRMA2, AP_ID, "
                        "VORNAME, NACHNAME FROM RELATIONSHIP, ADRESSE A, AP B "
                        "WHERE RELATIONSHIP_ID = :ID AND ID2 = A.ADRESS_ID AND ID3 = B.AP_ID"),
         RelationshipId);
  return !set.IsEmpty();
}

QString GetReverseRelship(db::Transaction& transaction, int Chain, int RelationshipId) {
  return otherRowOf(transaction, Chain, RelationshipId).Relship;
}

void DeleteRelationshipChain(db::Transaction& transaction, int Chain) {
  db::Statement remove(transaction, QStringLiteral("DELETE FROM RELATIONSHIP WHERE CHAIN = :CHAIN"));
  remove.setParam(QStringLiteral("CHAIN"), Chain);
  remove.execute();
}

RelationshipRow ReadRelationshipRow(db::Transaction& transaction, int RelationshipId) {
  db::Statement select(transaction, QStringLiteral("SELECT * FROM RELATIONSHIP WHERE RELATIONSHIP_ID = :ID"));
  select.setParam(kId, RelationshipId);
  db::Cursor cursor = select.openCursor();
  return cursor.fetch() ? rowOf(cursor) : RelationshipRow();
}

int InsertRelationshipPair(db::Transaction& transaction, const RelationshipInput& input) {
  checkInput(input);
  db::UnitOfWork unit(transaction);
  const int chain = insertPair(transaction, pairFrom(input));
  unit.commit();
  return chain;
}

// Which side names which contact person: a pair names at most one contact
// person, in its first row, and that person belongs to the second row's
// owner. Edited from the first row's owner, the dialog shows the person as
// the partner and the pair is simply written anew. Edited from the second
// row (ID3 -1) of a pair whose first row names a contact person of the
// editing address, the dialog only knows the partner address; as long as
// the user keeps a whole address as the partner, the pair is written in its
// old direction: the first row owned by the partner, naming the same
// contact person (with its PERSONNAME) and carrying the reverse type, the
// second row owned by the editing address, carrying the forward type. When
// the user picks a contact person of the partner instead, that choice names
// the pair's person and the pair is written from the editing address.
int ReplaceRelationshipPair(db::Transaction& transaction, int EditedRelationshipId, const RelationshipInput& input) {
  checkInput(input);
  db::UnitOfWork unit(transaction);
  const RelationshipRow edited = ReadRelationshipRow(transaction, EditedRelationshipId);
  PairRows rows = pairFrom(input);
  if (edited.RelationshipId >= 0) {
    const RelationshipRow other = otherRowOf(transaction, edited.Chain, edited.RelationshipId);
    const bool otherNamesOwnPerson =
        edited.Id3 < 0 && other.RelationshipId >= 0 && other.Id3 >= 0 && other.Id2 == input.AdressId;
    if (otherNamesOwnPerson && input.Partner.ApId < 0) {
      rows.first = {-1, input.Partner.AdressId, input.AdressId, other.Id3, -1, input.RelshipReturn, other.PersonName};
      rows.second = {-1, input.AdressId, input.Partner.AdressId, -1, -1, input.Relship, QString()};
    }
    DeleteRelationshipChain(transaction, edited.Chain);
  }
  const int chain = insertPair(transaction, rows);
  unit.commit();
  return chain;
}

}  // namespace velmora::desk
