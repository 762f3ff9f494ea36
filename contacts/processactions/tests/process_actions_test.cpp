#include "contacts/processactions/process_actions.h"

#include "database/storedproc/partner.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora::contacts {
namespace {

// The letter's world: an address 17 with EMAIL and TELEFAX, maybe a main
// contact person, and a record of the one start and the assistant's words.
struct LetterWorld {
  bool lockLetsGo = true;
  std::optional<database::TPartner> person;
  QString addressEmail = QStringLiteral("info@mueller.de");
  QString addressFax = QStringLiteral("089 1234");

  int starts = 0;
  QStringList sql;
  QString where;
  desk::TQrtoInitData options;
  QString assistantSaid;

  LetterSteps steps() {
    LetterSteps s;
    s.marketingLockLetsGo = [this] { return lockLetsGo; };
    s.currentAdressId = [] { return 17; };
    s.mainContactPerson = [this](int adressId) -> std::unique_ptr<database::TPartner> {
      EXPECT_EQ(adressId, 17);
      return person ? std::make_unique<database::TPartner>(*person) : nullptr;
    };
    s.addressField = [this](const char* name) {
      return QLatin1String(name) == QLatin1String("EMAIL") ? addressEmail : addressFax;
    };
    s.startSerialAction = [this](const QStringList& SQL, const QString&, const QString& WhereText, const QString&,
                                 const desk::TQrtoInitData& Options) {
      ++starts;
      sql = SQL;
      where = WhereText;
      options = Options;
      return 0;
    };
    s.assistantPlaysAndSays = [this](const QStringList&, const QString& text) { assistantSaid = text; };
    return s;
  }
};

TProcessAction letterAction(int templateId = 5) {
  TProcessAction action;
  action.ActionID = processaction::SendMessage;
  action.TemplateId = templateId;
  action.ApId = 3;
  action.Caption = QStringLiteral("Angebot");
  return action;
}

database::TPartner person(const QString& email, const QString& fax) {
  database::TPartner p;
  p.apid = QStringLiteral("3");
  p.email = email;
  p.telefax = fax;
  return p;
}

TEST(TemplateLetters, TheOptionsComeFromTheMainPersonOrTheAddress) {
  struct Case {
    const char* name;
    const char* personEmail;
    const char* personFax;
    const char* addressEmail;
    const char* email;
    const char* fax;
    bool hasEMail;
  };
  const Case cases[] = {
      {"person's channels", "anna@mueller.de", "089 99", "info@mueller.de", "anna@mueller.de", "089 99", true},
      {"address's e-mail and fax", "", "", "info@mueller.de", "info@mueller.de", "089 1234", true},
      {"no e-mail anywhere", "", "089 99", "", "", "089 99", false},
  };
  for (const Case& c : cases) {
    LetterWorld world;
    world.person = person(QLatin1String(c.personEmail), QLatin1String(c.personFax));
    world.addressEmail = QLatin1String(c.addressEmail);
    SendTemplateLetter(letterAction(), world.steps());
    ASSERT_EQ(world.starts, 1) << c.name;
    EXPECT_EQ(world.sql, (QStringList{"SELECT * from ADRESSE", "WHERE ADRESS_ID = 17"})) << c.name;
    EXPECT_EQ(world.where, "WHERE ADRESS_ID = 17") << c.name;
    const desk::TQrtoInitData& o = world.options;
    EXPECT_EQ(o.EMailAddress, QLatin1String(c.email)) << c.name;
    EXPECT_EQ(o.FaxNumber, QLatin1String(c.fax)) << c.name;
    EXPECT_EQ(o.HasEMail, c.hasEMail) << c.name;
    EXPECT_TRUE(o.HasFax) << c.name;
    EXPECT_TRUE(o.AllTemplates && o.ShowDialog) << c.name;
    EXPECT_FALSE(o.FreeTemplate || o.AutoStart) << c.name;
    EXPECT_EQ(o.TemplateId, 5) << c.name;
    EXPECT_EQ(o.TemplateName, "Angebot") << c.name;
    EXPECT_EQ(o.ContactPersonId, 3) << c.name;
  }
}

TEST(TemplateLetters, NothingIsSentWithoutTemplateOrPastARefusedLock) {
  LetterWorld world;
  world.person = person(QString(), QString());
  SendTemplateLetter(letterAction(-1), world.steps());
  SendFreeTemplateLetter(letterAction(-1), world.steps());
  world.lockLetsGo = false;  // the user answered the lock question with No
  SendTemplateLetter(letterAction(), world.steps());
  SendFreeTemplateLetter(letterAction(), world.steps());
  EXPECT_EQ(world.starts, 0);
  world.lockLetsGo = true;  // ... and with Yes
  SendTemplateLetter(letterAction(), world.steps());
  EXPECT_EQ(world.starts, 1);
}

TEST(TemplateLetters, WithoutAMainPersonTheTemplateLetterTellsTheFreeOneIsSilent) {
  LetterWorld world;
  {
    velmora::ui::testing::ScriptedMessages messages;
    messages.expect(ui::mrOk, QStringLiteral("Kein gültiger Ansprechpartner gewählt."));
    SendTemplateLetter(letterAction(), world.steps());
  }
  {
    velmora::ui::testing::ScriptedMessages noBox;  // any box fails the test
    SendFreeTemplateLetter(letterAction(), world.steps());
  }
  EXPECT_EQ(world.starts, 0);
  EXPECT_TRUE(world.assistantSaid.isEmpty());
}

TEST(TemplateLetters, TheFreeTemplateStartsAtOnceAnnouncedByTheAssistant) {
  LetterWorld world;
  world.person = person(QStringLiteral("anna@mueller.de"), QString());
  SendFreeTemplateLetter(letterAction(), world.steps());
  ASSERT_EQ(world.starts, 1);
  EXPECT_TRUE(world.options.FreeTemplate && world.options.AutoStart);
  EXPECT_FALSE(world.options.ShowDialog);
  EXPECT_EQ(
      world.assistantSaid,
      "Die freie Briefvorlage \"Angebot\" wird vorbereitet. Du kannst getrost weiter arbeiten bis ich fertig bin.");
}

}  // namespace
}  // namespace velmora::contacts
