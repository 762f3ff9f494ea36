#pragma once

#include "desk/telephony/persons_result.h"

#include <QString>

#include <functional>

// The current call as the call windows show it and the main window fills
// it: the address (first person), its contact person (next person), the
// person of a number typed on the phone (manual person), the candidates of
// the caller lookup and the action chosen in the active-call window.
namespace velmora::desk {

// ctMakeCall: outgoing or idle; ctInCome: an incoming call; ctAutoDial: a
// redial is scheduled.
enum class TCallTyp { ctMakeCall, ctInCome, ctAutoDial };

struct TPerson {
  int AdrID = -1;  // -1: none
  TAdressTyp AdrTyp = TAdressTyp::atxCorp;
  QString Caption;
  QString Place;      // an address: PLZ and ORT
  QString Position;   // a contact person: POSI
  QString Note;       // a contact person: APFIRMA
  QString Represent;  // a contact person: VERTRETER
  // Runs after every setNumber.
  std::function<void()> OnNumberChange;

  const QString& Number() const { return number_; }
  void setNumber(const QString& number) {
    number_ = number;
    if (OnNumberChange) OnNumberChange();
  }

 private:
  QString number_;
};

struct TvelmoraCallInfo {
  TCallTyp CallTyp = TCallTyp::ctMakeCall;
  bool UseManPerson = false;    // the manual-dial person is in use
  bool UseFirstPerson = false;  // the address was identified
  bool UseNextPerson = false;   // the contact person was identified
  TPersonsResult Persons;       // candidates found for the number
  bool UsePersons = false;      // more than one candidate
  int ResultCode = -1;          // the action chosen in the active-call window
  QString Status;
  QString EventStatus = QStringLiteral("Anrufer konnte nicht erkannt werden.");

  TPerson FirstPerson;  // the address
  TPerson NextPerson;   // the contact person
  TPerson ManPerson;    // a number typed on the phone

  QString CallerId;       // the caller text of the last caller-id event
  QString DisplayName;    // the caption of the party dialled last (redial question)
  int CallAdressId = -1;  // the address id of that party
};

}  // namespace velmora::desk
