// The entry frames on a real address row: the input check as a table (the
// first failing field gets the bubble), the web button, the typing aids and
// the layout rules.

#include "core/options/velm_options.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/entryframes/frame_private_person.h"
#include "desk/entryframes/typing_aids.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>

namespace velmora::desk {
namespace {

struct Bubble {
  QString field;  // the edit's object name
  QString title;
};

class EntryFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = database.connect();
    {
      db::Transaction t(connection);
      db::Statement(
          t, QStringLiteral("create table ADRESSE (ADRESS_ID integer not null primary key, FIRMA varchar(200), "
                            "FIRMA2 varchar(200), STRASSE varchar(200), PLZ varchar(200), ORT varchar(200), "
                            "LAND varchar(200), REGION varchar(200), TELEFON varchar(200), TELEFAX varchar(200), "
                            "HANDY varchar(200), EMAIL varchar(200), INTERNET varchar(200), NUMMER varchar(200))"))
          .execute();
      t.commit();
    }
    db::TransactionOptions autoCommit;
    autoCommit.autoCommit = true;
    work = std::make_unique<db::Transaction>(connection, autoCommit);
    adresse = std::make_unique<dataset::Dataset>(work.get());
    adresse->setSql(QStringLiteral("select * from ADRESSE"));
    adresse->Open();
    adresse->Insert();
    adresse->fieldByName(QStringLiteral("ADRESS_ID")).setValue(1);
    source = std::make_unique<dataset::DataSource>(adresse.get());
    source->setAutoEdit(false);
  }

  template <class Frame>
  std::unique_ptr<Frame> frame() {
    auto f = std::make_unique<Frame>(options);
    f->setDataSource(source.get());
    f->setBubble([this](QWidget* field, const QString& title, const QString&) {
      bubbles.push_back({field ? field->objectName() : QString(), title});
    });
    f->setInputMode(true);
    return f;
  }

  void set(const QString& field, const QString& value) { adresse->fieldByName(field).setValue(value); }

  db::testing::TempDatabase database{QStringLiteral("entryframes")};
  db::Connection connection;
  std::unique_ptr<db::Transaction> work;
  std::unique_ptr<dataset::Dataset> adresse;
  std::unique_ptr<dataset::DataSource> source;
  core::TvelmOptions options;
  std::vector<Bubble> bubbles;
};

struct CheckCase {
  const char* name;
  EntryKind kind;
  EntryCheckOptions checks;
  std::map<QString, QString> values;
  const char* failingEdit;  // nullptr: passes
  const char* title;
};

TEST_F(EntryFrames, InputCheckStopsAtTheFirstFailingFieldWithItsBubble) {
  const EntryCheckOptions none;
  const EntryCheckOptions all{true, true, true, true, true};
  const std::map<QString, QString> complete{{"FIRMA", "Meier GmbH"},   {"FIRMA2", "Meier"}, {"STRASSE", "Hauptstr. 5"},
                                            {"PLZ", "80331"},          {"ORT", "München"},  {"TELEFON", "089-1234"},
                                            {"EMAIL", "info@meier.de"}};
  auto without = [&](std::initializer_list<const char*> fields) {
    auto values = complete;
    for (const char* f : fields) values.erase(QString::fromLatin1(f));
    return values;
  };
  auto with = [&](const char* field, const char* value) {
    auto values = complete;
    values[QString::fromLatin1(field)] = QString::fromUtf8(value);
    return values;
  };
  const CheckCase cases[] = {
      {"company passes with only its name", EntryKind::Company, none, {{"FIRMA", "Meier GmbH"}}, nullptr, ""},
      {"person passes with only the surname", EntryKind::PrivatePerson, none, {{"FIRMA2", "Meier"}}, nullptr, ""},
      {"company without name", EntryKind::Company, none, without({"FIRMA"}), "kdr_name", "Firmenname eingeben."},
      {"blank company name", EntryKind::Company, none, with("FIRMA", "   "), "kdr_name", "Firmenname eingeben."},
      {"person needs the surname, not the first name", EntryKind::PrivatePerson, none, without({"FIRMA2"}), "kdr_name2",
       "Nachname eingeben."},
      {"name comes before street", EntryKind::Company, all, without({"FIRMA", "STRASSE"}), "kdr_name",
       "Firmenname eingeben."},
      {"street", EntryKind::Company, all, without({"STRASSE", "PLZ"}), "kdr_str", "Straße eingeben."},
      {"postcode", EntryKind::PrivatePerson, all, without({"PLZ", "ORT"}), "kdr_plz", "Postleitzahl eingeben."},
      {"city", EntryKind::Company, all, without({"ORT", "TELEFON"}), "kdr_ort", "Ort eingeben."},
      {"phone", EntryKind::Company, all, without({"TELEFON", "EMAIL"}), "kdr_tel", "Telefon eingeben."},
      {"empty e-mail", EntryKind::Company, all, without({"EMAIL"}), "kdr_email", "EMail eingeben."},
      {"e-mail without at-sign", EntryKind::Company, all, with("EMAIL", "info.meier.de"), "kdr_email",
       "EMail falsch angegeben."},
      {"e-mail without point after the at-sign", EntryKind::PrivatePerson, all, with("EMAIL", "info.x@meier"),
       "kdr_email", "EMail falsch anggeben."},
      {"unchecked fields may stay empty", EntryKind::Company, none, without({"STRASSE", "PLZ", "EMAIL"}), nullptr, ""},
      {"all checks pass", EntryKind::PrivatePerson, all, complete, nullptr, ""},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    options.CheckStreet = c.checks.CheckStreet;
    options.CheckPLZ = c.checks.CheckPLZ;
    options.CheckOrt = c.checks.CheckOrt;
    options.CheckTelefon = c.checks.CheckTelefon;
    options.CheckEMail = c.checks.CheckEMail;
    for (const char* f : {"FIRMA", "FIRMA2", "STRASSE", "PLZ", "ORT", "TELEFON", "EMAIL"}) set(f, QString());
    for (const auto& [field, value] : c.values) set(field, value);
    bubbles.clear();
    std::unique_ptr<AddressEntryFrame> f;
    if (c.kind == EntryKind::Company)
      f = frame<TFrame_Corp>();
    else
      f = frame<TFrame_PrivatePerson>();
    EXPECT_EQ(f->CheckInput(), c.failingEdit == nullptr);
    if (!c.failingEdit) {
      EXPECT_TRUE(bubbles.empty());
      continue;
    }
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].field, QString::fromLatin1(c.failingEdit));
    EXPECT_EQ(bubbles[0].title, QString::fromUtf8(c.title));
  }
}

TEST_F(EntryFrames, WebButtonRefusesWhatIsNoWebAddress) {
  auto f = frame<TFrame_Corp>();
  const struct {
    const char* address;
    const char* title;  // nullptr: accepted (and opened)
  } cases[] = {
      {"", "Keine Internetadresse eingetragen."},
      {"beispiel.de", "Keine gültige Internetadresse."},
      {"ftp://beispiel.de", "Keine gültige Internetadresse."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    set(QStringLiteral("INTERNET"), QString::fromUtf8(c.address));
    bubbles.clear();
    f->btn_internetClick();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].field, QStringLiteral("kdr_net"));
    EXPECT_EQ(bubbles[0].title, QString::fromUtf8(c.title));
  }
  // The accepted forms, "https://" included.
  for (const char* address : {"www.beispiel.de", "HTTP://beispiel.de", "https://beispiel.de"})
    EXPECT_FALSE(webAddressProblem(QString::fromLatin1(address))) << address;
}

TEST_F(EntryFrames, EnteringEmptyNumberFieldsTakesThePrefixOfTheOther) {
  auto f = frame<TFrame_Corp>();
  f->show();
  set(QStringLiteral("TELEFAX"), QStringLiteral("089-55501"));
  f->kdr_tel->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(adresse->fieldByName(QStringLiteral("TELEFON")).asString(), QStringLiteral("089-"));
  EXPECT_EQ(f->kdr_tel->text(), QStringLiteral("089-"));
  EXPECT_EQ(f->kdr_tel->cursorPosition(), 4);

  // A filled field stays as it is; in browse mode nothing is filled.
  set(QStringLiteral("TELEFON"), QStringLiteral("030 1234"));
  set(QStringLiteral("TELEFAX"), QString());
  f->kdr_fax->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(adresse->fieldByName(QStringLiteral("TELEFAX")).asString(), QStringLiteral("030 "));
  f->kdr_name->setFocus();
  f->setInputMode(false);
  set(QStringLiteral("TELEFAX"), QString());
  f->kdr_fax->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(adresse->fieldByName(QStringLiteral("TELEFAX")).asString().isEmpty());
}

TEST_F(EntryFrames, WebFieldIsSuggestedFromTheEmailOnlyWhenEmpty) {
  auto f = frame<TFrame_Corp>();
  f->show();
  set(QStringLiteral("EMAIL"), QStringLiteral("info@meier.de"));
  f->kdr_net->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(adresse->fieldByName(QStringLiteral("INTERNET")).asString(), QStringLiteral("www.meier.de"));
  EXPECT_EQ(f->kdr_net->selectedText(), QStringLiteral("www.meier.de"));

  f->kdr_name->setFocus();
  set(QStringLiteral("INTERNET"), QStringLiteral("www.anders.de"));
  f->kdr_net->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(adresse->fieldByName(QStringLiteral("INTERNET")).asString(), QStringLiteral("www.anders.de"));
}

TEST_F(EntryFrames, SingleFirstCharacterIsUpperCasedWithKeyAssist) {
  auto f = frame<TFrame_PrivatePerson>();
  f->show();
  f->kdr_str->setFocus();
  QTest::keyClick(f->kdr_str, Qt::Key_H);
  EXPECT_EQ(adresse->fieldByName(QStringLiteral("STRASSE")).asString(), QStringLiteral("H"));
  QTest::keyClick(f->kdr_str, Qt::Key_A);
  EXPECT_EQ(adresse->fieldByName(QStringLiteral("STRASSE")).asString(), QStringLiteral("Ha"));

  options.UseKeyAssist = false;
  f->kdr_ort->setFocus();
  QTest::keyClick(f->kdr_ort, Qt::Key_M);
  EXPECT_EQ(adresse->fieldByName(QStringLiteral("ORT")).asString(), QStringLiteral("m"));
}

TEST_F(EntryFrames, BirthdayIsEnabledOnlyWhileItsBoxIsCheckedInInputMode) {
  auto f = frame<TFrame_PrivatePerson>();
  EXPECT_FALSE(f->birthday->isEnabled());
  f->chkusebith->click();
  EXPECT_TRUE(f->birthday->isEnabled());
  f->setInputMode(false);
  EXPECT_FALSE(f->birthday->isEnabled());
  EXPECT_FALSE(f->chkusebith->isEnabled());
}

TEST_F(EntryFrames, ArrangeControlsFitsTheWidths) {
  auto corp = frame<TFrame_Corp>();
  corp->ArrangeControls(500);
  EXPECT_EQ(corp->kdr_name->width(), 384);
  EXPECT_EQ(corp->kdr_tel->width(), 357);
  EXPECT_EQ(corp->kdr_branche2->width(), 357);
  EXPECT_EQ(corp->kdr_plz->width(), 49);
  EXPECT_EQ(corp->kdr_ort->width(), 384 - 49 - 7);
  EXPECT_EQ(corp->kdr_ort->x(), corp->kdr_plz->x() + 56);
  EXPECT_EQ(corp->callphone->x(), corp->kdr_tel->x() + 357 + 2);
  EXPECT_EQ(corp->Button3->x(), corp->kdr_branche2->x() + 357 + 4);
  EXPECT_EQ(corp->kdr_region->x() + corp->kdr_region->width(), corp->kdr_str->x() + corp->kdr_str->width());

  auto person = frame<TFrame_PrivatePerson>();
  person->ArrangeControls(500);
  EXPECT_EQ(person->kdr_name->width(), 384 - person->titel2->width() - 7);
  EXPECT_EQ(person->kdr_name->x(), person->titel2->x() + person->titel2->width() + 7);
  EXPECT_EQ(person->position->width(), 384);
}

TEST(TypingAids, Rules) {
  EXPECT_EQ(prefixFromOtherNumber(QString(), QStringLiteral("089-1234")), QStringLiteral("089-"));
  EXPECT_EQ(prefixFromOtherNumber(QString(), QStringLiteral("089/1234")), QStringLiteral("089/"));
  EXPECT_EQ(prefixFromOtherNumber(QStringLiteral("1"), QStringLiteral("089-1234")), std::nullopt);
  EXPECT_EQ(prefixFromOtherNumber(QString(), QString()), std::nullopt);
  EXPECT_EQ(webAddressFromEmail(QString(), QStringLiteral("kein-at")), QStringLiteral("www."));
  EXPECT_EQ(upperSingleCharacter(QStringLiteral("ä")), QStringLiteral("Ä"));
  EXPECT_EQ(upperSingleCharacter(QStringLiteral("ab")), std::nullopt);
}

}  // namespace
}  // namespace velmora::desk
