// The quick searches over a real tenant: the full company list, the
// tolerant search with characters that must not break the query, the typing
// rules, the hits of both lists, the attribute search and the settings kept
// in the registry.

#include "desk/quicksearch/quick_search.h"

#include "core/forms/tests/modal_helper.h"
#include "database/session/tests/session_fixture.h"
#include "desk/quicksearch/qv_merkmalquickserach.h"
#include "desk/quicksearch/qv_quicksearch.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "platform/db/testing/query_rows.h"
#include "platform/grid/memtable/batch_loader.h"
#include "platform/grid/views/grid_model.h"
#include "platform/grid/views/grid_table_view.h"
#include "platform/registry/registry.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <atomic>

namespace velmora::desk {
namespace {

using core::testing::whenModal;

// The first shown column of a grid, row by row as shown.
QStringList shownNames(grid::GridTableView& view) {
  QStringList names;
  const QAbstractItemModel* model = view.tableView()->model();
  // The user can move columns, so the header is asked which model column stands leftmost.
  const int column = view.tableView()->horizontalHeader()->logicalIndex(0);
  for (int row = 0; row < model->rowCount(); ++row) names.append(model->index(row, column).data().toString());
  return names;
}

// Takes the first shown column whichever cell of the row is current. Without a current row the
// result is an empty text.
QString currentName(grid::GridTableView& view) {
  const QModelIndex current = view.tableView()->currentIndex();
  return current.sibling(current.row(), view.tableView()->horizontalHeader()->logicalIndex(0)).data().toString();
}

// Waits until the dialog's workers delivered the complete list or the
// tolerant search's hits.
::testing::AssertionResult settled(const Tqv_quicksearch& dialog) {
  // qWaitFor keeps the event loop running, which the workers' deliveries and finished signals
  // need; a plain sleep would not see busy() turn false. It gives up after 20 seconds.
  if (QTest::qWaitFor([&dialog] { return !dialog.busy(); }, 20000)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the dialog's workers did not end";
}

// Logs in and adds seven companies and three contact persons, all three at Alpha GmbH. Some names
// are there to trouble a query: one has an apostrophe, one a percent sign, one an umlaut, and one
// is split over both name fields.
class QuickSearchTest : public database::testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    const struct {
      const char* firma;
      const char* firma2;
    } companies[] = {{"Alpha GmbH", nullptr},      {"Alpen Reisen", nullptr}, {"O'Brien Consulting", nullptr},
                     {"Rabatt 50% GmbH", nullptr}, {"Preis 500 AG", nullptr}, {"Delta", "Handels OHG"},
                     {"Müller Bau", nullptr}};
    // An apostrophe is doubled for SQL, so "O'Brien" goes in as "O''Brien". A second name gets its
    // quotes here, while a missing one becomes a bare null.
    for (const auto& c : companies)
      execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, FIRMA2, TYP, ADRART) values ('%1', %2, 0, 'Kunde')")
                          .arg(QString::fromUtf8(c.firma).replace(u'\'', QStringLiteral("''")),
                               c.firma2 ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.firma2)) : "null"));
    // Read before the persons go in, as each of their rows carries this id.
    alpha = idOf("Alpha GmbH");
    for (const char* person : {"'Hans', 'Schmidt'", "'Anna', 'Meier'", "'Karl', 'Zander'"})
      execAsOtherUser(QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME) values (%1, %2)")
                          .arg(alpha)
                          .arg(QString::fromLatin1(person)));
  }

  // Compares FIRMA alone, so the company with two name fields is found as "Delta" and not as
  // "Delta Handels OHG".
  int idOf(const char* firma) const {
    return db::testing::firstValue(*session().IBOTransaction(),
                                   QStringLiteral("select ADRESS_ID from ADRESSE where FIRMA = '%1'")
                                       .arg(QString::fromUtf8(firma).replace(u'\'', QStringLiteral("''"))))
        .toInt();
  }
  // Returns the first value of whatever query it gets as a number; one test fetches a person's id
  // with it.
  int count(const char* sql) const {
    return db::testing::firstValue(*session().IBOTransaction(), QString::fromLatin1(sql)).toInt();
  }

  // setChecked does not emit clicked, so tolerantClick is called by hand to do what a user's click
  // would.
  std::unique_ptr<Tqv_quicksearch> tolerantDialog() {
    auto dialog = std::make_unique<Tqv_quicksearch>(*session().IBOTransaction());
    dialog->tolerant->setChecked(true);
    dialog->tolerantClick();
    return dialog;
  }

  int alpha = -1;
};

TEST_F(QuickSearchTest, AnEmptyTextOpensTheFullCompanyListSortedByName) {
  // The steps are set up before QuickSearchAddress opens the dialog, because that call returns
  // only after the dialog has closed. They therefore have to end with a click that closes it.
  whenModal<Tqv_quicksearch>([this](Tqv_quicksearch& dialog) {
    EXPECT_EQ(dialog.styp->currentIndex(), Tqv_quicksearch::Firmenadressen);
    EXPECT_EQ(dialog.shownRowCount(), count("select count(*) from ADRESSE"));
    const QStringList names = shownNames(*dialog.ViewFirma);
    // "Alpe" sorts before "Alph", and no other name falls between the two. A company without a
    // second name is shown with a trailing blank, which the expected names have to carry.
    EXPECT_EQ(names.indexOf("Alpen Reisen "), names.indexOf("Alpha GmbH ") - 1);
    EXPECT_TRUE(names.contains("Delta Handels OHG")) << names.join('|').toStdString();
    EXPECT_TRUE(dialog.btn_weiter->isEnabled());
    EXPECT_TRUE(dialog.hintPanel->isVisibleTo(&dialog));
    dialog.btn_zurueck->click();
  });
  EXPECT_EQ(QuickSearchAddress(QString()), nullptr) << "Zurück returns no hit";
}

// The tolerant search finds the names that contain the text anywhere, in
// either name field and without regard to case; quotes and LIKE wildcards
// are searched as they are.
TEST_F(QuickSearchTest, TheTolerantSearchFindsNamesContainingTheText) {
  // The wildcard cases would fail if the text went into the LIKE pattern unchanged: "50%" would
  // then also find "Preis 500 AG", and "5_0" would find it too, because an underscore stands for
  // any one character. Taken literally, the first has one hit and the second none.
  const struct {
    int list;
    const char* text;
    QStringList found;
  } cases[] = {
      {Tqv_quicksearch::Firmenadressen, "o'b", {"O'Brien Consulting "}},
      {Tqv_quicksearch::Firmenadressen, "50%", {"Rabatt 50% GmbH "}},
      {Tqv_quicksearch::Firmenadressen, "5_0", {}},
      {Tqv_quicksearch::Firmenadressen, "handels", {"Delta Handels OHG"}},
      {Tqv_quicksearch::Firmenadressen, "MÜLLER", {"Müller Bau "}},
      {Tqv_quicksearch::Firmenadressen, "zzz", {}},
      {Tqv_quicksearch::Personen, "ND", {"Zander"}},  // by the last name
      {Tqv_quicksearch::Personen, "nna", {"Meier"}},  // by the first name, Anna
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto dialog = tolerantDialog();
    dialog->styp->setCurrentIndex(c.list);
    const QString text = QString::fromUtf8(c.text);
    // Rebuilds the moment of a key press, when the field does not hold the new character yet: for
    // "o'b" the field has "o'" and the key is "b".
    dialog->searchtxt->setText(text.chopped(1));
    dialog->searchtxtKeyPress(text.back());
    ASSERT_TRUE(settled(*dialog));
    EXPECT_EQ(shownNames(c.list == Tqv_quicksearch::Personen ? *dialog->ViewPersonen : *dialog->ViewFirma), c.found);
    // "Weiter" was switched off when the search started, so this also checks that hits switch it
    // on and an empty result leaves it off.
    EXPECT_EQ(dialog->btn_weiter->isEnabled(), !c.found.isEmpty());
  }
}

TEST_F(QuickSearchTest, BackspaceSearchesWithoutTheLastCharacterAndAnEmptyTextDoesNothing) {
  auto dialog = tolerantDialog();
  dialog->show();
  // Each of the four keys starts a search that replaces the one before it. Only the hits for the
  // full "Alph" may remain, so "Alpen Reisen" has to be gone.
  QTest::keyClicks(dialog->searchtxt, "Alph");
  ASSERT_TRUE(settled(*dialog));
  EXPECT_EQ(shownNames(*dialog->ViewFirma), QStringList{"Alpha GmbH "});
  // The search for "Alp" starts in the event filter, before the field has dropped its "h". The key
  // must still reach the field afterwards, which the next check shows.
  QTest::keyClick(dialog->searchtxt, Qt::Key_Backspace);
  EXPECT_EQ(dialog->searchtxt->text(), "Alp");
  ASSERT_TRUE(settled(*dialog));
  EXPECT_EQ(shownNames(*dialog->ViewFirma), (QStringList{"Alpen Reisen ", "Alpha GmbH "}));

  dialog->searchtxt->setText("o'b");
  // The NUL key is dropped from the text, so this searches for exactly what the field holds.
  dialog->searchtxtKeyPress(QChar(0));
  ASSERT_TRUE(settled(*dialog));
  ASSERT_EQ(shownNames(*dialog->ViewFirma), QStringList{"O'Brien Consulting "});
  // Backspace on a single character leaves an empty text. No worker may start, and both the
  // earlier hits and the state of "Weiter" have to stay.
  dialog->searchtxt->setText("O");
  QTest::keyClick(dialog->searchtxt, Qt::Key_Backspace);
  EXPECT_FALSE(dialog->busy()) << "no search for an empty text";
  EXPECT_EQ(shownNames(*dialog->ViewFirma), QStringList{"O'Brien Consulting "});
  EXPECT_TRUE(dialog->btn_weiter->isEnabled());
}

TEST_F(QuickSearchTest, TheHintAndWeiterFollowTheTolerantSwitch) {
  Tqv_quicksearch dialog(*session().IBOTransaction());
  // Switching on and then off again also shows that the hint and the button come back.
  for (const bool on : {true, false}) {
    dialog.tolerant->setChecked(on);
    dialog.tolerantClick();
    // isVisibleTo tells whether the panel would be visible if the dialog were shown, so no window
    // has to be opened.
    EXPECT_EQ(dialog.hintPanel->isVisibleTo(&dialog), !on);
    EXPECT_EQ(dialog.btn_weiter->isEnabled(), !on);
  }
}

// Without tolerant search the list jumps to the first name starting with
// the text; "Weiter" takes the row it jumped to.
TEST_F(QuickSearchTest, AHitCarriesItsAddressAndForAPersonItsContactPerson) {
  const int schmidt = count("select AP_ID from AP where NACHNAME = 'Schmidt'");
  const struct {
    int list;
    const char* text;
    const char* name;
    int adressId;
    int apId;
  } cases[] = {
      {Tqv_quicksearch::Firmenadressen, "o'b", "O'Brien Consulting ", idOf("O'Brien Consulting"), -1},
      {Tqv_quicksearch::Personen, "sch", "Hans Schmidt", alpha, schmidt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    whenModal<Tqv_quicksearch>([&c](Tqv_quicksearch& dialog) {
      // Runs stypChange, which reads the chosen list before the next line goes on.
      dialog.styp->setCurrentIndex(c.list);
      grid::GridTableView& view = c.list == Tqv_quicksearch::Personen ? *dialog.ViewPersonen : *dialog.ViewFirma;
      if (c.list == Tqv_quicksearch::Personen) {
        EXPECT_EQ(shownNames(view), (QStringList{"Zander", "Schmidt", "Meier"})) << "last names descending";
      }
      // Sent as real key events, so the event filter is tested along with the jump. Lower-case
      // "sch" has to reach "Schmidt", which shows that the jump does not regard case.
      QTest::keyClicks(dialog.searchtxt, QString::fromUtf8(c.text));
      // The comparison gives 0 or 1 as the first part to keep. From 0 the company name stays
      // whole; from 1 "Hans Schmidt" becomes "Schmidt", the last name that the person grid shows
      // first.
      EXPECT_EQ(currentName(view), QString::fromUtf8(c.name).section(u' ', c.list == Tqv_quicksearch::Personen));
      dialog.btn_weiter->click();
    });
    const std::unique_ptr<TQuickSearchResult> hit = QuickSearchAddress(QString());
    ASSERT_NE(hit, nullptr);
    // For a person the text is the first and last name together, although the grid shows them in
    // separate columns.
    EXPECT_EQ(hit->Text, QString::fromUtf8(c.name));
    EXPECT_EQ(hit->AdressId, c.adressId);
    EXPECT_EQ(hit->ApId, c.apId);
  }
}

TEST_F(QuickSearchTest, APrefilledTextIsSearchedOnceWhenTheDialogOpens) {
  registry::Registry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\korrand\\velm4\\QuickSearch", true));
  // Stored before the dialog exists, as its constructor reads the switch. The prefilled text then
  // starts a tolerant search instead of a jump.
  reg.WriteInteger("Searchmode", 1);
  whenModal<Tqv_quicksearch>([](Tqv_quicksearch& dialog) {
    EXPECT_TRUE(dialog.tolerant->isChecked());
    // The search runs on a worker, so the hits may not be there yet when the dialog opens.
    EXPECT_TRUE(settled(dialog));
    EXPECT_EQ(shownNames(*dialog.ViewFirma), QStringList{"Preis 500 AG "});
    dialog.btn_weiter->click();
  });
  // The text matches in the middle of "Preis 500 AG", blank included and without regard to case.
  const std::unique_ptr<TQuickSearchResult> hit = QuickSearchAddress("500 a");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->AdressId, idOf("Preis 500 AG"));
}

TEST_F(QuickSearchTest, TheSettingsAreKeptOnlyWhenSaved) {
  {
    // This dialog goes away at the end of the block without Button3 being pressed, so none of its
    // changes may turn up in the next one.
    auto dialog = tolerantDialog();
    dialog->show();
    dialog->ViewFirma->tableView()->sortByColumn(0, Qt::DescendingOrder);
    dialog->ViewFirma->tableView()->setColumnWidth(1, 77);
  }
  Tqv_quicksearch unsaved(*session().IBOTransaction());
  EXPECT_FALSE(unsaved.tolerant->isChecked()) << "nothing kept without \"Einstellungen speichern\"";

  {
    auto dialog = tolerantDialog();
    dialog->show();
    dialog->ViewFirma->tableView()->sortByColumn(0, Qt::DescendingOrder);
    // The city column starts 160 wide by default, so finding 77 in a later dialog can only come
    // from the stored layout.
    dialog->ViewFirma->tableView()->setColumnWidth(1, 77);
    dialog->Button3->click();
  }
  registry::Registry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\korrand\\velm4\\QuickSearch"));
  EXPECT_EQ(reg.ReadString(QString()), "Searchmode");
  EXPECT_EQ(reg.ReadInteger("Searchmode"), 1);

  // Built after the save, so it shows what the constructor reads back: the switch, the column
  // width and the sort order.
  Tqv_quicksearch again(*session().IBOTransaction());
  again.show();
  EXPECT_TRUE(again.tolerant->isChecked());
  EXPECT_FALSE(again.hintPanel->isVisible());
  EXPECT_FALSE(again.btn_weiter->isEnabled());
  EXPECT_EQ(again.ViewFirma->tableView()->columnWidth(1), 77);
  const QStringList names = shownNames(*again.ViewFirma);
  EXPECT_LT(names.indexOf("Alpha GmbH "), names.indexOf("Alpen Reisen ")) << "the descending sort was kept";

  // A value of another type reads as off.
  registry::Registry writer;
  ASSERT_TRUE(writer.OpenKey("\\Software\\korrand\\velm4\\QuickSearch", false));
  // The number is replaced by a text of the same name that also looks like 1, so the check depends
  // on the type and not on the content.
  writer.DeleteValue("Searchmode");
  writer.WriteString("Searchmode", "1");
  Tqv_quicksearch mistyped(*session().IBOTransaction());
  EXPECT_FALSE(mistyped.tolerant->isChecked());
}

TEST_F(QuickSearchTest, AListThatCannotBeReadStaysEmptyWithTheErrorShownAndLogged) {
  Tqv_quicksearch dialog(*session().IBOTransaction());
  ui::testing::ScriptedMessages messages;
  // Only the beginning of the message is given here; the text shown goes on after it.
  messages.expect(ui::mrOk, "Die Abfrage konnte aus unbekanntem Grund nicht geöffnet werden.");
  // Set only now, after the constructor has read the company list, so the read that fails is the
  // one for the persons.
  db::FaultInjector::failCall(1, {db::isc::convertError});
  dialog.styp->setCurrentIndex(Tqv_quicksearch::Personen);
  // The first rows are read before setCurrentIndex returns, so the failure has already happened
  // and the fault can be taken away.
  db::FaultInjector::disarm();
  // The grid changes even though the read failed, so the empty list shown is that of the persons.
  EXPECT_EQ(dialog.views->currentWidget(), dialog.ViewPersonen);
  EXPECT_EQ(dialog.shownRowCount(), 0);
  EXPECT_EQ(dialog.currentHit(), nullptr);
  EXPECT_TRUE(database::testing::programLog().contains("qv_quicksearch.LoadPersonen"));
}

// Lists longer than the first rows shown at once: 400 further companies
// and contact persons; "Aaron Logistik" (first by name) and "Alm Hütte"
// (before "Alpen Reisen") added last. The
// worker reads through a reader that waits at a gate until the test opens
// it, so the test acts while the complete list is still being read.
class StagedQuickSearchTest : public QuickSearchTest {
 protected:
  void SetUp() override {
    QuickSearchTest::SetUp();
    // A single statement adds the companies "Firma 0" to "Firma 399" and the persons "Name 0" to
    // "Name 399", the persons all at Alpha GmbH.
    execAsOtherUser(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (:I < 400) DO BEGIN "
            "INSERT INTO ADRESSE (FIRMA, TYP, ADRART) VALUES ('Firma ' || :I, 0, 'Kunde'); "
            "INSERT INTO AP (ADRESS_ID, VORNAME, NACHNAME) VALUES (%1, 'Vorname', 'Name ' || :I); I = :I + 1; END END")
            .arg(alpha));
    for (const char* late : {"Aaron Logistik", "Alm Hütte"})
      execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, TYP, ADRART) values ('%1', 0, 'Kunde')")
                          .arg(QString::fromUtf8(late)));
  }

  // Only reads on workers pass through this reader; the first rows are read by loadList through
  // the default one and do not wait at the gate. As the reader runs on another thread than the
  // test, the flags it shares with the test are atomic.
  std::unique_ptr<Tqv_quicksearch> gatedDialog() {
    auto reader = [this](db::Transaction& transaction, Tqv_quicksearch::SearchIn which, const QuickSearchRead& read) {
      // Counted before the wait, so a test can tell that a worker has reached the gate.
      ++gateReached;
      while (!gateOpen && !read.cancel->load()) QThread::msleep(5);
      // A cancelled worker leaves the wait even while the gate is shut. Noting it here lets a test
      // see that the cancel arrived.
      if (read.cancel->load()) cancelSeen = true;
      return Tqv_quicksearch::defaultListReader()(transaction, which, read);
    };
    return std::make_unique<Tqv_quicksearch>(*session().IBOTransaction(), nullptr, reader);
  }

  // The names of a list read in one go, in the order of the grid's view.
  QStringList oneShotNames(const grid::GridTableView& view, Tqv_quicksearch::SearchIn which,
                           const QString& containing = QString()) {
    QuickSearchRead read;
    read.containing = containing;
    grid::GridModel model;
    model.setTable(Tqv_quicksearch::defaultListReader()(*session().IBOTransaction(), which, read));
    // Takes over the grid's own columns and sort order, so a difference can only come from how the
    // worker read and ordered the rows.
    model.setView(view.model()->view());
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) names.append(model.index(row, 0).data().toString());
    return names;
  }

  std::atomic_bool gateOpen{false};
  std::atomic_int gateReached{0};
  std::atomic_bool cancelSeen{false};
};

// A jump typed while the complete list is read is made in the complete
// list, not among the first rows (which hold "Alpen Reisen" but not "Alm
// Hütte", the first name starting with "al").
TEST_F(StagedQuickSearchTest, TypingDuringTheLoadJumpsToTheFirstMatchOfTheCompleteList) {
  auto dialog = gatedDialog();
  ASSERT_TRUE(dialog->busy());
  EXPECT_EQ(dialog->shownRowCount(), grid::kFirstBatchRows) << "the first rows are shown at once";
  const QStringList first = shownNames(*dialog->ViewFirma);
  ASSERT_TRUE(first.contains("Alpen Reisen ") && !first.contains("Alm Hütte ")) << "precondition: the first rows";
  // searchtxtKeyPress does not change the field, so the "a" is set by hand between the keys. The
  // second key then makes "al", which replaces the "a" already waiting as a jump.
  dialog->searchtxtKeyPress(QChar(u'a'));
  dialog->searchtxt->setText("a");
  dialog->searchtxtKeyPress(QChar(u'l'));  // "al"
  gateOpen = true;
  ASSERT_TRUE(settled(*dialog));
  EXPECT_EQ(dialog->shownRowCount(), count("select count(*) from ADRESSE"));
  EXPECT_EQ(currentName(*dialog->ViewFirma), "Alm Hütte ");
  dialog->searchtxt->setText("firma 39");
  // "firma 39" and the key "9" make "firma 399", the last of the added companies. With no worker
  // left the jump is made inside the call, so nothing has to be waited for.
  dialog->searchtxtKeyPress(QChar(u'9'));
  EXPECT_EQ(currentName(*dialog->ViewFirma), "Firma 399 ") << "after the load typing jumps at once";
}

// "Weiter" after the complete list arrived takes the row the user picked
// among the first rows, now at its place in the complete list.
TEST_F(StagedQuickSearchTest, ARowPickedDuringTheLoadStaysCurrentInTheCompleteList) {
  auto dialog = gatedDialog();
  ASSERT_TRUE(dialog->busy());
  QTableView& table = *dialog->ViewFirma->tableView();
  const int delta = static_cast<int>(shownNames(*dialog->ViewFirma).indexOf("Delta Handels OHG"));
  ASSERT_GE(delta, 0);
  // The row does not keep its number: in the complete list "Aaron Logistik" and "Alm Hütte" also
  // stand before it. It can only be found again by its address id.
  table.setCurrentIndex(table.model()->index(delta, 0));
  gateOpen = true;
  ASSERT_TRUE(settled(*dialog));
  EXPECT_EQ(currentName(*dialog->ViewFirma), "Delta Handels OHG");
  const std::unique_ptr<TQuickSearchResult> hit = dialog->currentHit();
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->AdressId, idOf("Delta"));
}

// The complete lists and the tolerant search's hits, read and ordered on a
// worker, show the same rows in the same order as a read in one go.
TEST_F(StagedQuickSearchTest, TheWorkersShowWhatAOneShotReadShows) {
  // Opened before the dialog is made, so its workers run through without waiting.
  gateOpen = true;
  auto dialog = gatedDialog();
  ASSERT_TRUE(settled(*dialog));
  EXPECT_EQ(shownNames(*dialog->ViewFirma), oneShotNames(*dialog->ViewFirma, Tqv_quicksearch::Firmenadressen));
  // Starts a fresh load for the other list, so it has to settle again before the comparison.
  dialog->styp->setCurrentIndex(Tqv_quicksearch::Personen);
  ASSERT_TRUE(settled(*dialog));
  EXPECT_EQ(dialog->shownRowCount(), count("select count(*) from AP"));
  EXPECT_EQ(shownNames(*dialog->ViewPersonen), oneShotNames(*dialog->ViewPersonen, Tqv_quicksearch::Personen));

  dialog->tolerant->setChecked(true);
  dialog->tolerantClick();
  // The hits are the persons whose last name starts with "Name 12", since a name like "Name 112"
  // has another digit after the first 1.
  dialog->searchtxt->setText("name 1");
  dialog->searchtxtKeyPress(QChar(u'2'));
  ASSERT_TRUE(settled(*dialog));
  const QStringList hits = oneShotNames(*dialog->ViewPersonen, Tqv_quicksearch::Personen, "name 12");
  EXPECT_EQ(hits.size(), 11);  // Name 12, Name 120 ... Name 129
  EXPECT_EQ(shownNames(*dialog->ViewPersonen), hits);
  EXPECT_TRUE(dialog->btn_weiter->isEnabled());
}

// Switching the list or closing the dialog while a worker reads drops what
// it would deliver; closing does not wait for the rest of the list.
TEST_F(StagedQuickSearchTest, SwitchingOrClosingDuringTheLoadDropsTheLateList) {
  {
    auto dialog = gatedDialog();
    // Waits until the company worker stands at the gate, so the switch below cancels a read that
    // has begun and not one still to start.
    ASSERT_TRUE(QTest::qWaitFor([this] { return gateReached > 0; }, 20000));
    dialog->styp->setCurrentIndex(Tqv_quicksearch::Personen);
    gateOpen = true;
    ASSERT_TRUE(settled(*dialog));
    QTest::qWait(50);  // room for a late delivery of the company list
    EXPECT_EQ(dialog->views->currentWidget(), dialog->ViewPersonen);
    EXPECT_EQ(dialog->shownRowCount(), count("select count(*) from AP"));
    // loadList emptied the company list when the persons were chosen, so any row here would have
    // come from the cancelled worker.
    EXPECT_EQ(dialog->ViewFirma->model()->dataRowCount(), 0) << "the cancelled company list did not arrive";

    // A tolerant search replaces the list still being read.
    gateOpen = false;
    // The gate is shut again, so the company read is still waiting when the search starts. The
    // search cancels that read and then waits at the same gate itself.
    dialog->styp->setCurrentIndex(Tqv_quicksearch::Firmenadressen);
    dialog->tolerant->setChecked(true);
    dialog->tolerantClick();
    dialog->searchtxt->setText("aaro");
    dialog->searchtxtKeyPress(QChar(u'n'));
    gateOpen = true;
    ASSERT_TRUE(settled(*dialog));
    QTest::qWait(50);
    // If the complete list had arrived late, it would show here as many further rows.
    EXPECT_EQ(shownNames(*dialog->ViewFirma), QStringList{"Aaron Logistik "});
  }
  gateOpen = false;
  // The first part may have set this flag already, and the check at the end would then pass
  // without the closing dialog doing anything. The counter is reset for the same reason.
  cancelSeen = false;
  gateReached = 0;
  {
    // The gate stays shut through this block, so only the cancel from the dialog's destructor can
    // release the worker.
    auto dialog = gatedDialog();
    ASSERT_TRUE(QTest::qWaitFor([this] { return gateReached > 0; }, 20000));
  }  // closed while the worker waits at the gate
  // Checked directly after the dialog is gone, without waiting, so it relies on the worker having
  // seen the cancel by then.
  EXPECT_TRUE(cancelSeen) << "the worker was told to stop";
  // Runs events still queued from the worker, so one that reaches for the closed dialog would show
  // up within this test.
  QCoreApplication::processEvents();
}

class AttributeQuickSearchTest : public QuickSearchTest {
 protected:
  void SetUp() override {
    QuickSearchTest::SetUp();
    execAsOtherUser("insert into EIGENSCHAFT (EIGENSCHAFT_NAME, BESCHREIBUNG, EART) values ('Herkunft', 'Quelle', 0)");
    execAsOtherUser("insert into EIGENSCHAFT (EIGENSCHAFT_NAME, BESCHREIBUNG, EART) values ('Branche alt', '', 0)");
    // Has a group, so the search must leave it out.
    execAsOtherUser("insert into EIGENSCHAFT (EIGENSCHAFT_NAME, EART, GRUPPE) values ('Umsatzklasse', 0, 'Finanzen')");
    herkunft = count("select EIGENSCHAFT_ID from EIGENSCHAFT where EIGENSCHAFT_NAME = 'Herkunft'");
  }
  int herkunft = -1;
};

TEST_F(AttributeQuickSearchTest, OffersTheAttributesWithoutGroupAndReturnsTheChosenOne) {
  whenModal<Tqv_merkmalquickserach>([this](Tqv_merkmalquickserach& dialog) {
    const QStringList names = shownNames(*dialog.ViewMerkmale);
    // Compared with a count from the table, so attributes other than those added here do not
    // disturb the check.
    EXPECT_EQ(names.size(), count("select count(*) from EIGENSCHAFT where GRUPPE is null"));
    EXPECT_FALSE(names.contains("Umsatzklasse"));
    EXPECT_LT(names.indexOf("Herkunft"), names.indexOf("Branche alt")) << "names descending";
    QTest::keyClicks(dialog.searchtxt, "her");
    EXPECT_EQ(currentName(*dialog.ViewMerkmale), "Herkunft");
    dialog.btn_add->click();
  });
  EXPECT_EQ(AttributeQuickSearch(), herkunft);

  // The list opens with a row already current, so this shows that cancelling returns -1 and not
  // that row's id.
  whenModal<Tqv_merkmalquickserach>([](Tqv_merkmalquickserach& dialog) { dialog.btn_cancel->click(); });
  EXPECT_EQ(AttributeQuickSearch(), -1);
}

TEST_F(AttributeQuickSearchTest, AddingOpensTheRegisteredEntryForTheChosenAttribute) {
  {
    // No entry function is registered yet, so the call ends in a message and no dialog has to be
    // steered.
    ui::testing::ScriptedMessages messages;
    messages.expect(ui::mrOk, "nicht verfügbar");
    AddAttributeFromQuickSearch();
  }
  QList<int> entered;
  setNewAttributeValueEntry([&entered](int id) { entered.append(id); });
  // Cancel comes first and types the same text, so an entry made by mistake would show as a second
  // id in the list.
  for (const bool add : {false, true}) {
    whenModal<Tqv_merkmalquickserach>([add](Tqv_merkmalquickserach& dialog) {
      QTest::keyClicks(dialog.searchtxt, "Herk");
      (add ? dialog.btn_add : dialog.btn_cancel)->click();
    });
    AddAttributeFromQuickSearch();
  }
  // The registered function refers to the local list, so it has to be taken away before that list
  // goes out of scope.
  setNewAttributeValueEntry(nullptr);
  EXPECT_EQ(entered, QList<int>{herkunft}) << "only the added attribute is entered";
}

}  // namespace
}  // namespace velmora::desk
