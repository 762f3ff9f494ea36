#pragma once

#include "core/servicebase/std_sys_service.h"
#include "desk/telephony/call_info.h"
#include "desk/telephony/persons_result.h"

#include <QString>

#include <functional>
#include <memory>

namespace velmora::db {
class Transaction;
}
namespace velmora::database {
class Tdb_STOREDPROC;
}

// The telephony service of the key "TAO": who is calling (the caller lookup
// in the phone-number index, with a hit weight) and who the persons of a
// call are. Enabled only while the option UseCTI is on. Main thread only;
// every query reads through the session's work transaction.
namespace velmora::desk {

class TTapiServices : public core::StdSysService {
 public:
  // What the service reads from the running program.
  struct Context {
    std::function<db::Transaction*()> transaction;          // null: no session
    std::function<database::Tdb_STOREDPROC*()> procedures;  // null: no captions
    std::function<bool()> tolerantMatch;                    // option CTIc21tolerant
    std::function<bool(int adressId)> locateAddress;        // moves the card
    // Dialling: whether the main window's telephony is ready (its
    // InitTelephony without Force; null: not ready), the card's current
    // address, the contact person of priority "1" of an address (else any
    // of its contact persons; -1: none) and the option UseTransDail.
    std::function<bool()> telephonyReady;
    std::function<int()> currentAdressId;
    std::function<int(int adressId)> priorityContactPerson;
    std::function<bool()> canonicalDialling;
  };

  explicit TTapiServices(Context context);

  bool GetIsEnabled() const override;
  void Start() override;  // creates OutPutPersons, resets the counters
  void Stop() override;   // frees OutPutPersons

  // The candidates; null while the service is not started.
  TPersonsResult* OutPutPersons() const { return persons_.get(); }

  bool UseOutPut = false;
  bool ClearOutput = false;
  std::function<void(TTapiServices*)> OnOutPutChange;
  int DurchlaufZ = 0;    // queries since the last reset
  int LastRecCount = 0;  // rows of the last query

  // Hit weight in percent from LastRecCount and DurchlaufZ.
  int TrefferW() const;

  // Mode 0: Number without its first Count characters; Mode 1: without its
  // last Count characters; other modes: Number unchanged.
  static QString CutNumber(const QString& Number, int Count, int Mode);

  // Looks the caller up: the number is reduced to its digits in national
  // form (callerDigits) and shortened from the front (Mode 0, the area code
  // removed) or from the end (Mode 1, the extension removed) until at most
  // Threshold rows match. The candidates get their captions at the end.
  void FindCaller(const QString& Number, int Threshold, int Mode);

  // One query of the index for Part: Mode 0 values ending with Part, Mode 1
  // values containing it (option CTIc21tolerant) or beginning with it. The
  // rows are appended as captioned candidates; the result is the row count,
  // 0 after a logged database error.
  int QueryNumber(const QString& Part, int Mode);

  // The call's persons from a candidate (kinds 2/4 the address Link1, 3/5
  // the address Link2 and the contact person Link1).
  // They go into the call record of the registered telephony add-on, or
  // into the service's own record while none is registered.
  void FillCallPersons(int ObjLinkZ, int Link1, int Link2);
  TvelmoraCallInfo& CallInfo();

  // Moves the card to the candidate's address; whether it was found.
  bool LocateCaller(int ObjLinkZ, int Link1, int Link2);

  // The persons of an outgoing call to the address: the address, and for a
  // company its contact person of priority "1" (else any of its contact
  // persons); a private person has no next person.
  void PrepareCallForAddress(int AdressId);

  // Dials the number through the registered add-on for the card's current
  // address. Without a ready telephony, or while a redial is scheduled, the
  // user is told so and nothing is dialled. With the option UseTransDail
  // the number is dialled in its canonical form translated for this
  // workstation (a number without canonical form as it stands).
  void Dial(const QString& Number);

 private:
  int queryRows(const QString& part, int mode);
  void captionFrom(int first);
  void notifyChange();

  Context context_;
  std::unique_ptr<TPersonsResult> persons_;
  TvelmoraCallInfo ownCallInfo_;
};

// Makes TTapiServices the service of "TAO" over the program's session (before
// the services are created).
void registerTapiServices();

// The registered service, or null without it.
TTapiServices* GetTapiServices();

// The registered service while it is enabled (option UseCTI), else null:
// the call commands work only through it.
TTapiServices* ActiveTapiServices();

}  // namespace velmora::desk
