/*
 * Checks what the service makes of a phone-number hit once the index row is known. FindCaller
 * turns the rows into captioned candidates, FillCallPersons loads the chosen candidate into the
 * call record, and LocateCaller moves to its address. The tests pass the same three values an
 * index row holds: the kind, the address or contact person, and the company or -1.
 */
#include "desk/telephony/tests/tapi_tenant_fixture.h"

#include <gtest/gtest.h>

namespace velmora::desk {
namespace {

class CallPersons : public testing::TapiTenantFixture {};

// The candidates of one lookup, captioned by their kind: addresses by type,
// contact persons by salutation with their company's caption.
TEST_F(CallPersons, CandidatesAreCaptionedByKind) {
  service->UseOutPut = true;
  service->ClearOutput = true;
  service->FindCaller(QStringLiteral("0897770"), 2, 0);
  const TPersonsResult expected{
      {QStringLiteral("Frau Beispiel Anna"), anna, -1, 2, TAdressTyp::atxWoMan},
      {QStringLiteral("Herr Probe Hans"), hans, -1, 2, TAdressTyp::atxMan},
      {QStringLiteral("Herr Karl Muster von Firma Muster GmbH (Firma)"), karl, muster, 3, TAdressTyp::atxMan},
  };
  // The order is that of the index rows in the fixture: Anna, Hans, Karl. The kind 1 row with the
  // same number must not show up as a fourth candidate.
  EXPECT_EQ(*service->OutPutPersons(), expected);

  service->FindCaller(QStringLiteral("01609990002"), 2, 0);
  EXPECT_EQ(service->OutPutPersons()->value(0).Caption,
            QStringLiteral("Frau Eva Muster von Firma Muster GmbH (Firma)"));
  EXPECT_EQ(service->OutPutPersons()->value(0).AdrTyp, TAdressTyp::atxWoMan);

  // A salutation neither 0 nor 1: no caption, the type of the address.
  service->FindCaller(QStringLiteral("0221555100"), 2, 0);
  ASSERT_EQ(service->OutPutPersons()->size(), 1);
  EXPECT_EQ(service->OutPutPersons()->value(0).Caption, QString());
  EXPECT_EQ(service->OutPutPersons()->value(0).AdrTyp, TAdressTyp::atxCorp);
}

TEST_F(CallPersons, ContactPersonCandidateFillsBothPersons) {
  // The contact person is passed first and the company second, yet the company becomes FirstPerson
  // and the contact person NextPerson.
  service->FillCallPersons(3, karl, muster);
  const TvelmoraCallInfo& call = service->CallInfo();
  ASSERT_TRUE(call.UseFirstPerson);
  EXPECT_EQ(call.FirstPerson.AdrID, muster);
  EXPECT_EQ(call.CallAdressId, muster);
  EXPECT_EQ(call.FirstPerson.AdrTyp, TAdressTyp::atxCorp);
  EXPECT_EQ(call.FirstPerson.Caption, QStringLiteral("Muster GmbH"));
  EXPECT_EQ(call.DisplayName, QStringLiteral("Muster GmbH"));
  EXPECT_EQ(call.FirstPerson.Place, QStringLiteral("10115 Berlin"));
  // Phone and mobile are joined by "und"; Anna in the next test has an empty mobile and gives the
  // phone alone.
  EXPECT_EQ(call.FirstPerson.Number(), QStringLiteral("040111222 und 01715550001"));
  ASSERT_TRUE(call.UseNextPerson);
  EXPECT_EQ(call.NextPerson.AdrID, karl);
  EXPECT_EQ(call.NextPerson.AdrTyp, TAdressTyp::atxMan);
  EXPECT_EQ(call.NextPerson.Caption, QStringLiteral("Karl Muster"));
  EXPECT_EQ(call.NextPerson.Position, QStringLiteral("Einkauf"));
  EXPECT_EQ(call.NextPerson.Represent, QStringLiteral("Eva Muster"));
  EXPECT_EQ(call.NextPerson.Note, QStringLiteral("Zentrale"));
}

TEST_F(CallPersons, AddressCandidateFillsTheFirstPersonOnly) {
  // Fills both persons, so that the second call has a NextPerson to clear.
  service->FillCallPersons(3, karl, muster);
  service->FillCallPersons(2, anna, -1);
  const TvelmoraCallInfo& call = service->CallInfo();
  ASSERT_TRUE(call.UseFirstPerson);
  EXPECT_FALSE(call.UseNextPerson);
  EXPECT_EQ(call.FirstPerson.AdrTyp, TAdressTyp::atxWoMan);
  EXPECT_EQ(call.FirstPerson.Number(), QStringLiteral("0897770"));
}

TEST_F(CallPersons, VanishedPersonsAndOtherKindsFillNothing) {
  service->FillCallPersons(5, 987654, 987653);
  EXPECT_FALSE(service->CallInfo().UseFirstPerson);
  EXPECT_FALSE(service->CallInfo().UseNextPerson);
  // Sets FirstPerson, so that the kind 1 call after it has something to clear.
  service->FillCallPersons(2, anna, -1);
  service->FillCallPersons(1, anna, -1);
  EXPECT_FALSE(service->CallInfo().UseFirstPerson);
}

TEST_F(CallPersons, LocateCallerMovesToTheAddressOfTheKind) {
  missingAddress = 42;
  EXPECT_TRUE(service->LocateCaller(2, anna, -1));
  EXPECT_TRUE(service->LocateCaller(5, eva, muster));
  EXPECT_FALSE(service->LocateCaller(4, 42, -1));
  EXPECT_FALSE(service->LocateCaller(1, anna, -1));
  // Four calls leave three ids: Eva is located through her company, 42 is asked for although it
  // fails, and kind 1 never reaches the callback.
  EXPECT_EQ(located, (QList<int>{anna, muster, 42}));
}

}  // namespace
}  // namespace velmora::desk
