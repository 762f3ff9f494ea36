/*
 * Reads an address or a contact person by key and copies the row into the call record. Each
 * function sets its Use flag from the fetch before touching the person, so a missing row leaves
 * the old person fields in place and readers must check the flag first. A failed address query is
 * logged and swallowed here, while a failed contact person query reaches the caller.
 */
#include "desk/telephony/call_persons.h"

#include "core/log/velmconsole.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <exception>

namespace velmora::desk {

namespace {

// With one number empty the other stands alone, with no stray " und "; two empty ones give an
// empty text.
QString joinedNumbers(const QString& telefon, const QString& handy) {
  if (telefon.isEmpty()) return handy;
  if (handy.isEmpty()) return telefon;
  return telefon + QStringLiteral(" und ") + handy;
}

}  // namespace

bool fillFirstPerson(db::Transaction& transaction, int adressId, TvelmoraCallInfo& call) {
  try {
    db::Statement select(transaction, QStringLiteral("SELECT ADRESS_ID, TYP, FIRMA, FIRMA2, PLZ, ORT, TELEFON, HANDY "
                                                     "FROM ADRESSE WHERE ADRESS_ID = :ID"));
    select.setParam(QStringLiteral("ID"), adressId);
    db::Cursor row = select.openCursor();
    call.UseFirstPerson = row.fetch();
    if (!call.UseFirstPerson) return false;
    TPerson& person = call.FirstPerson;
    person.AdrID = row.value(0).toInt();
    call.CallAdressId = person.AdrID;
    // NULL becomes -1 so that it can't pass for 0, which would make the address a company. For -1
    // or an unknown type AdrTyp keeps its earlier value.
    const int typ = row.isNull(1) ? -1 : row.value(1).toInt();
    if (typ == 0) person.AdrTyp = TAdressTyp::atxCorp;
    if (typ == 1) person.AdrTyp = TAdressTyp::atxMan;
    if (typ == 2) person.AdrTyp = TAdressTyp::atxWoMan;
    person.Caption = row.value(2).toString() + QLatin1Char(' ') + row.value(3).toString();
    call.DisplayName = person.Caption;
    person.Place = row.value(4).toString() + QLatin1Char(' ') + row.value(5).toString();
    // Comes after the other fields, so an OnNumberChange handler already sees the new caption and
    // place.
    person.setNumber(joinedNumbers(row.value(6).toString(), row.value(7).toString()));
    // False also covers a private person whose row was found, so the result doesn't tell whether
    // the address exists.
    return typ == 0;
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("CTI: was not able to fill up person one."), 1);
    return false;
  }
}

void fillNextPerson(db::Transaction& transaction, int apId, TvelmoraCallInfo& call) {
  db::Statement select(transaction, QStringLiteral("SELECT GESCHLECHT, VORNAME, NACHNAME, POSI, VERTRETER, APFIRMA "
                                                   "FROM AP WHERE AP_ID = :ID"));
  select.setParam(QStringLiteral("ID"), apId);
  db::Cursor row = select.openCursor();
  call.UseNextPerson = row.fetch();
  if (!call.UseNextPerson) return;
  TPerson& person = call.NextPerson;
  person.AdrID = apId;
  person.AdrTyp = row.value(0).toInt() != 0 ? TAdressTyp::atxWoMan : TAdressTyp::atxMan;
  person.Caption = row.value(1).toString() + QLatin1Char(' ') + row.value(2).toString();
  person.Position = row.value(3).toString();
  person.Represent = row.value(4).toString();
  person.Note = row.value(5).toString();
}

}  // namespace velmora::desk
