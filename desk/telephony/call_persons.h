#pragma once

#include "desk/telephony/persons_result.h"

#include <QString>

namespace velmora::db {
class Transaction;
}

// The persons of a call as the call window shows them: the address (first
// person) and its contact person (next person), read from the tenant by key.
namespace velmora::desk {

struct TTapiCallPerson {
  int AdrID = 0;
  TAdressTyp AdrTyp = TAdressTyp::atxCorp;
  QString Caption;
  QString Place;      // first person: PLZ and ORT
  QString Number;     // first person: TELEFON "und" HANDY
  QString Position;   // next person: POSI
  QString Represent;  // next person: VERTRETER
  QString Note;       // next person: APFIRMA
};

struct TTapiCallPersons {
  TTapiCallPerson FirstPerson;
  TTapiCallPerson NextPerson;
  bool UseFirstPerson = false;
  bool UseNextPerson = false;
  int CallAdressId = 0;
  QString DisplayName;
};

// Fills the first person from the address; UseFirstPerson says whether the
// address exists. Answers whether it is a company (TYP 0). A failure is
// logged ("CTI: was not able to fill up person one.") and answers false.
bool fillFirstPerson(db::Transaction& transaction, int adressId, TTapiCallPersons& call);

// Fills the next person from the contact person; UseNextPerson says whether
// it exists. Raises db::DatabaseError on a failed query.
void fillNextPerson(db::Transaction& transaction, int apId, TTapiCallPersons& call);

}  // namespace velmora::desk
