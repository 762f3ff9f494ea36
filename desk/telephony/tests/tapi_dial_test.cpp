// Outgoing calls: the persons of the call for an address, and what Dial
// hands the add-on (or tells the user) by the state of the telephony.
#include "database/datamodule/data_module.h"
#include "desk/telephony/testing/fake_telephony_addon.h"
#include "desk/telephony/tests/tapi_tenant_fixture.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::desk {
namespace {

using testing::FakeTelephonyAddon;
using testing::ScopedTelephonyAddon;

// Replaces the service of the base fixture by one whose context also has the four callbacks that
// dialling needs. The lambdas read ready, current and canonical when they are called, so a test
// sets the state by assigning these members, even after Start.
class TapiDial : public testing::TapiTenantFixture {
 protected:
  void SetUp() override {
    TapiTenantFixture::SetUp();
    data_ = std::make_unique<database::TDATA>(session(), subSystem());
    TTapiServices::Context context = serviceContext();
    context.telephonyReady = [this] { return ready; };
    context.currentAdressId = [this] { return current; };
    // Asks the real data module for the contact person of priority "1", so the tests run against
    // the AP rows that setPriority changes.
    context.priorityContactPerson = [this](int adressId) { return data_->GetApIdByPrior(adressId, QLatin1Char('1')); };
    context.canonicalDialling = [this] { return canonical; };
    service = std::make_unique<TTapiServices>(context);
    service->Start();
    current = muster;
  }

  void TearDown() override {
    // The service goes first, since its context holds a lambda that calls into data_; data_ in
    // turn goes before the base class takes down what it was built on.
    service.reset();
    data_.reset();
    TapiTenantFixture::TearDown();
  }

  // prior is pasted between quotes into the SQL text, so it must not contain a quote itself.
  void setPriority(int apId, const char* prior) const {
    execAsOtherUser(QStringLiteral("update AP set PRIOR = '%1' where AP_ID = %2").arg(QLatin1String(prior)).arg(apId));
  }

  FakeTelephonyAddon addon;
  // Declared after addon and therefore destroyed before it, so the registration ends while the
  // add-on still exists.
  ScopedTelephonyAddon registered{addon};
  bool ready = true;
  bool canonical = false;
  int current = 0;

 private:
  std::unique_ptr<database::TDATA> data_;
};

// A company's call goes to its contact person of priority "1"; without one
// to any of its contact persons.
TEST_F(TapiDial, ACompanyCallNamesItsPriorityContactPerson) {
  // Karl was created before Eva, so simply taking the first contact person would give him; the
  // priorities make the right answer Eva.
  setPriority(karl, "2");
  setPriority(eva, "1");
  service->PrepareCallForAddress(muster);
  const TvelmoraCallInfo& call = addon.call;
  ASSERT_TRUE(call.UseFirstPerson);
  EXPECT_EQ(call.FirstPerson.AdrID, muster);
  EXPECT_EQ(call.CallAdressId, muster);
  EXPECT_EQ(call.DisplayName, QStringLiteral("Muster GmbH"));
  ASSERT_TRUE(call.UseNextPerson);
  EXPECT_EQ(call.NextPerson.AdrID, eva);
  EXPECT_EQ(call.NextPerson.Caption, QStringLiteral("Eva Muster"));

  // Now nobody has priority "1". Which contact person is taken instead is left open, so the check
  // accepts each of the three.
  setPriority(eva, "N");
  service->PrepareCallForAddress(muster);
  ASSERT_TRUE(call.UseNextPerson);
  EXPECT_TRUE(call.NextPerson.AdrID == karl || call.NextPerson.AdrID == eva || call.NextPerson.AdrID == kim)
      << call.NextPerson.AdrID;
}

TEST_F(TapiDial, APrivatePersonsCallHasNoContactPerson) {
  addon.call.UseNextPerson = true;  // left from a former call
  service->PrepareCallForAddress(anna);
  EXPECT_TRUE(addon.call.UseFirstPerson);
  EXPECT_EQ(addon.call.FirstPerson.Caption, QStringLiteral("Beispiel Anna"));
  EXPECT_FALSE(addon.call.UseNextPerson);

  // No address has the id -5, so FirstPerson, filled by the call before, has to be cleared as
  // well.
  service->PrepareCallForAddress(-5);
  EXPECT_FALSE(addon.call.UseFirstPerson);
  EXPECT_FALSE(addon.call.UseNextPerson);
}

// One state of the telephony with what Dial makes of it. dialled and message do not exclude each
// other: NoCanonicalForm shows its box and dials all the same.
struct DialCase {
  const char* name;
  const char* number;
  bool ready;
  TCallTyp callTyp;
  bool canonical;
  bool withoutCanonical;
  const char* dialled;  // the add-on's calls, "" for none
  const char* message;  // a part of the one box shown, "" for none
};

// The marks of the fake add-on show the path of a number. With canonical set, 040111222 becomes
// "+49 040111222" and then "T:+49 040111222"; without a canonical form, **61 is translated as it
// stands to "T:**61". AsItStands starts from ctInCome, so it also shows that Dial sets the call
// type itself.
const DialCase kDialCases[] = {
    {"EmptyNumber", "", true, TCallTyp::ctMakeCall, false, false, "", ""},
    {"TelephonyNotReady", "040111222", false, TCallTyp::ctMakeCall, false, false, "",
     "um Ihre Telefonhardware  und die CTI Funktionen nutzen zu können."},
    {"RedialPending", "040111222", true, TCallTyp::ctAutoDial, false, false, "",
     "Die automatische Wiederwahl ist noch aktiv."},
    {"AsItStands", "040111222", true, TCallTyp::ctInCome, false, false, "MakeCall 040111222", ""},
    {"CanonicalAndTranslated", "040111222", true, TCallTyp::ctMakeCall, true, false, "MakeCall T:+49 040111222", ""},
    {"NoCanonicalForm", "**61", true, TCallTyp::ctMakeCall, true, true, "MakeCall T:**61",
     "kann nicht in das kanonische formatiert werden."},
};

class TapiDialCases : public TapiDial, public ::testing::WithParamInterface<DialCase> {};

TEST_P(TapiDialCases, DialsOrTellsWhyNot) {
  const DialCase& c = GetParam();
  ready = c.ready;
  canonical = c.canonical;
  // The fake hands out this very record by reference, so Dial starts from the call type set here.
  addon.call.CallTyp = c.callTyp;
  if (c.withoutCanonical) addon.withoutCanonical << QLatin1String(c.number);
  ui::testing::ScriptedMessages messages;
  // Scripted before Dial, because the answer has to be waiting when the box opens. An empty number
  // is refused without a box.
  if (*c.message) messages.expect(ui::mrOk, QString::fromUtf8(c.message));
  service->Dial(QString::fromUtf8(c.number));

  // Comparing the joined list also catches a second, unexpected call to the add-on; an empty text
  // means there was none.
  EXPECT_EQ(addon.calls.join(u'|'), QLatin1String(c.dialled));
  if (*c.dialled) {
    // The call is prepared for the card's address before it is dialled.
    EXPECT_EQ(addon.call.CallTyp, TCallTyp::ctMakeCall);
    EXPECT_EQ(addon.call.FirstPerson.AdrID, muster);
    EXPECT_EQ(addon.call.DisplayName, QStringLiteral("Muster GmbH"));
  } else {
    // A refused call leaves the record as it was: the type is unchanged and no person is filled
    // in.
    EXPECT_EQ(addon.call.CallTyp, c.callTyp);
    EXPECT_FALSE(addon.call.UseFirstPerson);
  }
}

INSTANTIATE_TEST_SUITE_P(ByState, TapiDialCases, ::testing::ValuesIn(kDialCases), velmora::testing::caseName);

// An outgoing call shows whom the user calls, not what an earlier caller
// lookup found: its candidates, its status and its caller text are gone.
TEST_F(TapiDial, AnOutgoingCallForgetsTheLookupOfAnEarlierCall) {
  TvelmoraCallInfo& call = addon.call;
  // The state a caller lookup would leave behind, written by hand into the record that Dial will
  // reuse.
  call.Persons = {{QStringLiteral("Herr Petra Schulz von Firma Meier GmbH"), 3, 4, 3, TAdressTyp::atxMan}};
  call.UsePersons = true;
  call.Status = QStringLiteral("Erkannte Rufnummer 030555123, 100 % Treffer");
  call.CallerId = QStringLiteral("030555123");
  service->Dial(QStringLiteral("040 111222"));
  EXPECT_TRUE(call.Persons.isEmpty());
  EXPECT_FALSE(call.UsePersons);
  EXPECT_TRUE(call.Status.isEmpty()) << call.Status.toStdString();
  EXPECT_TRUE(call.CallerId.isEmpty());
  // The reset must not take the newly prepared person with it.
  EXPECT_TRUE(call.UseFirstPerson);
}

TEST_F(TapiDial, WithoutAnAddonNothingIsDialled) {
  // Ends the registration made by the fixture. The add-on object itself lives on, so its call list
  // can still be checked.
  setTelephonyAddon(nullptr);
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Einrichtungs-Assistenten"));
  service->Dial(QStringLiteral("040111222"));
  EXPECT_TRUE(addon.calls.isEmpty());
}

}  // namespace
}  // namespace velmora::desk
