// The card commands over a real tenant: the addressee of the clipboard
// text, the marketing lock before a send, and the send options each
// template send builds (a recording runner stands for the send-messages
// dialog).
#include "database/datamodule/tests/data_module_fixture.h"
#include "desk/cardcommands/clipboard_address.h"
#include "desk/cardcommands/marketing_lock.h"
#include "desk/cardcommands/template_sends.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <QClipboard>
#include <QGuiApplication>

#include <vector>

namespace velmora::desk {
namespace {

using database::testing::DataModuleFixture;
using ui::testing::ScriptedMessages;

// One call as the runner received it, copied so that its texts and options can be compared after
// the send has returned.
struct RecordedRun {
  QStringList sql;
  QString select, where, order;
  TQrtoInitData options;
};

// Gives each test a runner that records the call, shows no dialog and returns 0. The runner slot
// is process-wide and the lambda captures this, so TearDown has to clear it; otherwise a later
// start would write into a destroyed fixture.
class CardCommandsTenant : public DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    setSerialActionRunner([this](const QStringList& sql, const QString& select, const QString& where,
                                 const QString& order, const TQrtoInitData& options) {
      runs.push_back({sql, select, where, order, options});
      return 0;
    });
  }
  void TearDown() override {
    setSerialActionRunner(nullptr);
    DataModuleFixture::TearDown();
  }

  // An address open for marketing unless locked, made current.
  int currentAddress(int typ, bool locked, const QString& email, const QString& fax) {
    // The lock fields are written as a pair: locked gives SPERRE 0 and SPERRE_AUTHORITY 1, open
    // gives 1 and 0. QString::arg fills the lowest placeholder left, so the order of the calls
    // must follow %1 to %5.
    execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, TYP, STRASSE, PLZ, ORT, EMAIL, TELEFAX, SPERRE, "
                                   "SPERRE_AUTHORITY) values ('Berg GmbH', %1, 'Hauptstraße 5', '80331', "
                                   "'München', '%2', '%3', %4, %5)")
                        .arg(typ)
                        .arg(email, fax)
                        .arg(locked ? 0 : 1)
                        .arg(locked ? 1 : 0));
    // The highest id is taken as the row just inserted. GotoAdresse then makes it the current
    // address, which the commands under test read.
    const int id = intOf(QStringLiteral("select max(ADRESS_ID) from ADRESSE"));
    EXPECT_TRUE(data().GotoAdresse(id));
    return id;
  }
  // Gives both fields as one text joined by a bar, such as "0|1" for a locked address. When no row
  // is found, value(0) gives a default value, so the comparison fails instead of reading out of
  // range.
  QString lockOf(int id) const {
    return rowsOf(QStringLiteral("select SPERRE, SPERRE_AUTHORITY from ADRESSE where ADRESS_ID = %1").arg(id)).value(0);
  }

  std::vector<RecordedRun> runs;
};

// The care-of line names the first contact person of priority 1, else of
// priority 2; others are never the addressee.
TEST_F(CardCommandsTenant, ClipboardAddressesPriorityOneThenTwo) {
  // careOf is the whole line with its CR LF, or empty when no line is expected, so one expression
  // builds the expected text for each row. In the first row Bernd wins with priority 1 although
  // Anna was entered before him.
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> persons;  // first name, priority
    const char* careOf;
  } cases[] = {
      {"one before two", {{"Anna", "2"}, {"Bernd", "1"}}, "z.Hd. Herrn Bernd Muster\r\n"},
      {"two without one", {{"Carl", "N"}, {"Anna", "2"}}, "z.Hd. Herrn Anna Muster\r\n"},
      {"neither", {{"Carl", "N"}}, ""},
  };
  for (const auto& c : cases) {
    // A new company for each row keeps the contact persons of earlier rows out of the choice.
    const int id = currentAddress(0, false, QString(), QString());
    for (const auto& [vorname, prior] : c.persons) newContactPerson(id, QLatin1String(vorname), QLatin1String(prior));
    // Cleared so that text left by the row before cannot pass for this row's result.
    QGuiApplication::clipboard()->clear();
    KopiereninZwischenablage1Click(data());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Berg GmbH\r\n") + QString::fromUtf8(c.careOf) +
                                                        QStringLiteral("Hauptstraße 5\r\n\r\n80331 München\r\n\r\n"))
        << c.name;
  }
}

TEST_F(CardCommandsTenant, LockedAddressAsksBeforeASend) {
  // The steps build on one row and must keep their order: No leaves "0|1", so the second check
  // still has a lock to release; Yes makes it "1|0", so the third has nothing to ask.
  const int id = currentAddress(0, true, QString(), QString());
  {
    ScriptedMessages messages;
    messages.expect(ui::mrNo, QStringLiteral("für Marketingaktivitäten deaktiviert"));
    SendTemplate(data(), TemplateSend::StandardToAddress, 4, QStringLiteral("Angebot"));
  }
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(lockOf(id), QStringLiteral("0|1")) << "No leaves the lock";
  {
    ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("für Marketingaktivitäten deaktiviert"));
    EXPECT_TRUE(CheckMarketingLock(data()));
  }
  EXPECT_EQ(lockOf(id), QStringLiteral("1|0")) << "Yes releases it";
  ScriptedMessages none;  // an open address asks nothing
  EXPECT_TRUE(CheckMarketingLock(data()));
}

// The table is built before a tenant exists, so expected cannot hold the contact person's id; the
// test fills that in.
struct SendCase {
  const char* name;
  TemplateSend kind;
  TQrtoInitData expected;
};

// Spells the expected options out without calling templateSendOptions, so an error there is not
// repeated here. A free send sets FreeTemplate and AutoStart, a standard one ShowDialog instead.
TQrtoInitData sendOptions(bool toPerson, bool free, bool mailingAllowed) {
  TQrtoInitData o;
  o.AllTemplates = true;
  o.TemplateName = QStringLiteral("Angebot");
  o.TemplateId = 4;
  // The contact person has an e-mail address of its own but no fax number.
  o.EMailAddress = toPerson ? QStringLiteral("eva@berg.de") : QStringLiteral("info@berg.de");
  // The address's number is expected for both receivers, which covers the fallback when APTELEFAX
  // is empty.
  o.FaxNumber = QStringLiteral("089 77");
  o.HasEMail = true;
  o.HasFax = true;
  o.ShowDialog = !free;
  o.FreeTemplate = free;
  o.AutoStart = free;
  o.MailingAllowed = mailingAllowed;
  return o;
}

const SendCase kSends[] = {
    {"FreeTemplateToTheAddress", TemplateSend::FreeToAddress, sendOptions(false, true, true)},
    {"StandardTemplateToTheAddress", TemplateSend::StandardToAddress, sendOptions(false, false, false)},
    {"StandardTemplateToTheContactPerson", TemplateSend::StandardToContactPerson, sendOptions(true, false, true)},
    {"FreeTemplateToTheContactPerson", TemplateSend::FreeToContactPerson, sendOptions(true, true, true)},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's bytes.
void PrintTo(const SendCase& c, std::ostream* out) { *out << c.name; }

class TemplateSends : public CardCommandsTenant, public ::testing::WithParamInterface<SendCase> {};

TEST_P(TemplateSends, StartTheSerialActionOnTheAddressWithTheOptionsOfTheirKind) {
  const SendCase& c = GetParam();
  const int id = currentAddress(0, false, QStringLiteral("info@berg.de"), QStringLiteral("089 77"));
  // Max is entered first but has priority 2, so picking by order of entry would give the wrong id
  // and e-mail address.
  newContactPerson(id, QStringLiteral("Max"), QStringLiteral("2"));
  execAsOtherUser(QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME, PRIOR, APEMAIL) values "
                                 "(%1, 'Eva', 'Berg', '1', 'eva@berg.de')")
                      .arg(id));
  const int eva = intOf(QStringLiteral("select max(AP_ID) from AP"));
  data().DoSQL_AP(id, QStringLiteral("PRIOR"));  // Eva first: the current contact person

  SendTemplate(data(), c.kind, 4, QStringLiteral("Angebot"));

  // ASSERT stops the test here, because the lines below index runs[0], which does not exist when
  // nothing was started.
  ASSERT_EQ(runs.size(), 1u);
  const QString where = QStringLiteral("WHERE ADRESS_ID = %1").arg(id);
  EXPECT_EQ(runs[0].sql, (QStringList{QStringLiteral("SELECT * from ADRESSE"), where}));
  EXPECT_EQ(runs[0].select, QStringLiteral("SELECT * from ADRESSE"));
  EXPECT_EQ(runs[0].where, where);
  EXPECT_TRUE(runs[0].order.isEmpty());
  TQrtoInitData expected = c.expected;
  if (c.kind == TemplateSend::StandardToContactPerson || c.kind == TemplateSend::FreeToContactPerson)
    expected.ContactPersonId = eva;
  // The defaulted operator== compares each field, so an option set for the wrong kind fails as
  // well.
  EXPECT_EQ(runs[0].options, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TemplateSends, ::testing::ValuesIn(kSends), velmora::testing::caseName);

// The menus' "no templates" entry carries -1: no send starts.
TEST_F(CardCommandsTenant, TheNoTemplatesEntryStartsNothing) {
  // The address is open, so no lock question comes up and the id of -1 alone keeps the runner from
  // being called.
  currentAddress(0, false, QString(), QString());
  SendTemplate(data(), TemplateSend::StandardToContactPerson, -1, QString());
  EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace velmora::desk
