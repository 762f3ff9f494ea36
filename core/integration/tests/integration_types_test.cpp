#include "core/integration/integration_types.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

const QDateTime kToday(QDate::currentDate(), QTime(0, 0));

TEST(TeContact, NewRecordHoldsTheClearedValues) {
  TeContact contact;
  EXPECT_EQ(contact.AdressID, 0);
  EXPECT_EQ(contact.UserID, -1);
  EXPECT_EQ(contact.BrancheID, -1);
  EXPECT_EQ(contact.TelAction, -1);
  EXPECT_EQ(contact.Priority, 1);
  EXPECT_EQ(contact.AdressTyp, 0);
  EXPECT_FALSE(contact.Sperre);
  EXPECT_EQ(contact.DateCreated, kToday);
  EXPECT_TRUE(contact.Anrede.isEmpty());
  EXPECT_EQ(contact.metaObject()->propertyCount() - contact.metaObject()->propertyOffset(), 46);
}

TEST(TeContact, ClearKeepsTheContactPartAndTheSecondPhone) {
  TeContact contact;
  // Scripts write by property name.
  for (const char* name : {"Telefon", "Telefon2", "Anrede", "Firma1", "Contact", "Notiz"})
    ASSERT_TRUE(contact.setProperty(name, QStringLiteral("x")));
  contact.setProperty("AdressID", 7);
  contact.setProperty("Priority", 2);
  contact.setProperty("Sperre", true);

  contact.Clear();

  for (const char* kept : {"Telefon2", "Anrede", "Contact", "Notiz"})
    EXPECT_EQ(contact.property(kept).toString(), QStringLiteral("x")) << kept;
  EXPECT_TRUE(contact.Telefon.isEmpty());
  EXPECT_TRUE(contact.Firma1.isEmpty());
  EXPECT_EQ(contact.AdressID, 7);
  EXPECT_EQ(contact.Priority, 1);
  EXPECT_FALSE(contact.Sperre);
}

TEST(TeContactExt, ClearEmptiesTheTextsAndResetsDateAndUser) {
  TeContactExt contact;
  contact.setProperty("Betreff", QStringLiteral("Angebot"));
  contact.setProperty("UserId", 5);
  contact.Erstellt = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
  contact.Clear();
  EXPECT_TRUE(contact.Betreff.isEmpty());
  EXPECT_EQ(contact.UserId, -1);
  EXPECT_EQ(contact.Erstellt, kToday);
}

}  // namespace
}  // namespace velmora::core
