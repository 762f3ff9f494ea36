/*
 * Drives the full-text page offscreen through its real widgets against a fresh tenant, with the
 * surrounding program replaced by lambdas that record each call. A test writes rows, types a
 * phrase, clicks Go and waits in the event loop, because the scan runs on a worker with its own
 * connection. It then compares the listed items, or follows their links and looks at what the
 * recorded services were asked to do. The later tests add the document search, retrying a failed
 * address and texts read in advance.
 */
#include "contacts/fulltext/fulltext_page.h"

#include "contacts/fulltext/html_list_controls.h"
#include "contacts/fulltext/tests/fulltext_tenant.h"
#include "contacts/fulltext/vm_fts_controller.h"
#include "database/connections/prepared_tenant.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <map>
#include <stdexcept>
#include <tuple>

namespace velmora::contacts {
namespace {

class FullTextPageOffscreen : public testing::FullTextTenant {
 protected:
  void SetUp() override {
    // The search's worker connects to the tenant the session prepared.
    database::setPreparedTenant(db.tenant.params());
    // The widgets are children of page and are deleted with it, so the plain pointers kept below
    // stay valid for the whole test.
    FullTextPageControls controls{&page,
                                  new QLineEdit(&page),
                                  new QPushButton(QStringLiteral("Go!"), &page),
                                  new QComboBox(&page),
                                  new QComboBox(&page),
                                  new QLabel(&page)};
    keywords = controls.fts_keywords;
    go = controls.fts_go;
    filterKind = controls.ftsfiltertyp;
    filter = controls.ftsfilter;
    label = controls.fts_label1;
    FullTextPageServices services;
    // The lambdas read the fixture's members at the time of the call, so a test can still change
    // maxResults or currentAddress after SetUp.
    services.transaction = [this] { return db.transaction.get(); };
    services.maxResults = [this] { return maxResults; };
    services.setDesktopButtonsEnabled = [this](bool enabled) { desktopButtons.push_back(enabled); };
    services.currentAddressId = [this] { return currentAddress; };
    // The apostrophe would end an SQL string literal, so a filter by this kind works only if the
    // name is escaped or bound as a parameter.
    services.contactKinds = [] { return QStringList{QStringLiteral("Kunde's Wunsch")}; };
    services.locateAddress = [this](int id) {
      // Counts down with each call: 1 makes the first call throw and the next succeed, 0 never
      // throws. A call that throws is not recorded in located.
      if (failLocate-- > 0) throw std::runtime_error("deadlock");
      located.push_back(id);
      return true;
    };
    services.refresh = [this] { ++refreshes; };
    services.editContact = [this](int address, int kontakt, const QString& entry) {
      edited.emplace_back(address, kontakt, entry);
    };
    services.extractDocument = [this](int docId) { extracted.push_back(docId); };
    services.openExtractedDocument = [this] { ++opened; };
    services.announce = [this](const QStringList&, const QString& message) { announced << message; };
    fts = std::make_unique<FullTextPage>(controls, services);
    page.resize(500, 400);
    // Qt reports a child of a hidden parent as not visible, so the checks with isVisible need the
    // parent shown.
    page.show();
    fts->pageShown();
  }

  void TearDown() override {
    // The page goes first, since its workers connect with the prepared tenant that is cleared
    // next. A page already reset by the test does no harm here.
    fts.reset();
    database::clearPreparedTenant();
  }

  // An empty phrase starts no search, and the wait then returns at once.
  void searchFor(const QString& phrase) {
    keywords->setText(phrase);
    QTest::mouseClick(go, Qt::LeftButton);
    waitForSearch();
  }
  // The scan runs on a worker; its end comes through the event loop.
  void waitForSearch() {
    // Without this check the spy would wait the full 20 seconds for a signal that is not coming.
    // The end is delivered by the event loop, so it cannot slip in between the check and the spy.
    // A failed assertion leaves only this helper; the calling test goes on.
    if (!fts->controller().searching()) return;
    QSignalSpy ended(&fts->controller(), &vmFTSController::OnEndSearch);
    ASSERT_TRUE(ended.wait(20000)) << "the search did not end";
  }
  QString listed() const { return fts->HTMListBox1->items().join(QLatin1Char('\n')); }

  QWidget page;
  QLineEdit* keywords = nullptr;
  QPushButton* go = nullptr;
  QComboBox* filterKind = nullptr;
  QComboBox* filter = nullptr;
  QLabel* label = nullptr;
  std::unique_ptr<FullTextPage> fts;
  int currentAddress = -1;
  int maxResults = 50;
  std::vector<bool> desktopButtons;
  int failLocate = 0;
  int refreshes = 0;
  int opened = 0;
  std::vector<int> located;
  std::vector<std::tuple<int, int, QString>> edited;
  std::vector<int> extracted;
  QStringList announced;
};

TEST_F(FullTextPageOffscreen, TypeGoListTheHitsAndFollowTheirLinks) {
  const int meier = address(QStringLiteral("Meier <GmbH>"));
  const int other = address(QStringLiteral("Schulz AG"));
  const int hit = contact(meier, "Besprechung mit Herrn Meier wegen Angebot");
  contact(other, "Besprechung ohne Ergebnis");

  searchFor(QString());
  EXPECT_EQ(fts->HTMListBox1->count(), 0);
  EXPECT_TRUE(announced.isEmpty()) << "an empty edit searches nothing";

  searchFor(QStringLiteral("meier, angebot"));
  ASSERT_EQ(fts->HTMListBox1->count(), 1) << listed().toStdString();
  EXPECT_EQ(fts->HTMLComboBox1->count(), 6);
  EXPECT_TRUE(fts->HTMLComboBox1->isVisible());
  const QString item = fts->HTMListBox1->items().first();
  EXPECT_TRUE(item.contains(QStringLiteral("<a ref=\"R0\">Anruf</a>"))) << item.toStdString();
  EXPECT_TRUE(item.contains(QStringLiteral("<a ref=\"A%1\">Meier &lt;GmbH&gt; Zentrale</a>").arg(meier)))
      << item.toStdString();
  EXPECT_TRUE(item.contains(QStringLiteral("Herrn <b><u>Meier</b></u> wegen"))) << item.toStdString();
  EXPECT_EQ(announced, QStringList{QStringLiteral("1 Treffer gefunden!")});

  // An A link carries the address id itself, so it works for an address that is not in the list.
  // An R link carries the row's index: R0 locates the address of the first hit and then opens its
  // contact.
  fts->HTMListBox1AnchorClick(QStringLiteral("A%1").arg(other));
  fts->HTMListBox1AnchorClick(QStringLiteral("Axy"));  // no number: nothing
  fts->HTMListBox1AnchorClick(QStringLiteral("R0"));
  EXPECT_EQ(located, (std::vector<int>{other, meier}));
  ASSERT_EQ(edited.size(), 1u);
  // Of the two keywords typed, the contact form is handed only the first.
  EXPECT_EQ(edited[0], std::make_tuple(meier, hit, QStringLiteral("meier")));

  // Enter searches too; "als Wort" of one word does not find it at the start.
  keywords->setText(QStringLiteral("Besprechung"));
  QTest::keyClick(keywords, Qt::Key_Return);
  waitForSearch();
  EXPECT_EQ(fts->HTMListBox1->count(), 2);
  fts->HTMLComboBox1->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
  // test emits it itself to start the new search.
  Q_EMIT fts->HTMLComboBox1->activated(1);
  waitForSearch();
  EXPECT_EQ(fts->HTMListBox1->count(), 0);
  EXPECT_EQ(announced.last(),
            QStringLiteral("Der gesuchte Begriff wurde nicht gefunden. Verwenden Sie eine andere Suchoption."));
}

// The scan runs off the main thread: Go returns while it runs, and Go again
// stops it. The list then holds what was found so far, and the button and
// the quick bar are back.
TEST_F(FullTextPageOffscreen, GoWhileASearchRunsStopsIt) {
  const int firm = address(QStringLiteral("Viele"));
  // Every hundredth row is a hit (a long hit list takes the list box long).
  constexpr int kRows = 2000;
  // Rows 0, 100 and so on up to 1900 hold "Termin", 20 hits in all. The stopped search must list
  // fewer, the undisturbed one exactly these.
  constexpr int kHits = kRows / 100;
  {
    // The statement is prepared once and executed per row; the enclosing block ends it before the
    // search starts.
    db::Statement insert(*db.transaction, QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND, "
                                                         "KONTAKTINHALT) values (?, 'Telefonat', 'Anruf', ?)"));
    for (int i = 0; i < kRows; ++i) {
      insert.setParam(0, firm);
      insert.setParam(1, (i % 100 == 0 ? QStringLiteral("Termin %1") : QStringLiteral("Notiz %1")).arg(i));
      insert.execute();
    }
  }
  // Zero does not stand for an empty list: the undisturbed search below still lists all 20 hits.
  maxResults = 0;
  keywords->setText(QStringLiteral("Termin"));
  QTest::mouseClick(go, Qt::LeftButton);
  ASSERT_TRUE(fts->controller().searching()) << "the click waited for the scan";
  EXPECT_EQ(go->text(), QStringLiteral("Stopp"));
  // Each call to the service adds one entry, so the list shows the order too: disabled once at the
  // start, enabled once at the end, also when the search was stopped.
  EXPECT_EQ(desktopButtons, std::vector<bool>{false});
  QTest::mouseClick(go, Qt::LeftButton);
  waitForSearch();
  EXPECT_FALSE(fts->controller().searching());
  EXPECT_LT(fts->HTMListBox1->count(), kHits);
  EXPECT_EQ(go->text(), QStringLiteral("Go!"));
  EXPECT_EQ(desktopButtons, (std::vector<bool>{false, true}));

  // Undisturbed, the same search lists every row.
  searchFor(QStringLiteral("Termin"));
  EXPECT_EQ(fts->HTMListBox1->count(), kHits);

  // The page may go while its search runs (the window closes): the worker
  // ends before the page's caches do.
  const size_t said = announced.size();
  QTest::mouseClick(go, Qt::LeftButton);
  ASSERT_TRUE(fts->controller().searching());
  fts.reset();
  // Delivers what the worker may have queued before it ended; none of it may reach the deleted
  // page or announce a result.
  QCoreApplication::processEvents();
  EXPECT_EQ(announced.size(), said);
}

// Markup in a contact's text or an address's name is shown as text.
TEST_F(FullTextPageOffscreen, AHitWithMarkupIsShownEscaped) {
  const int firm = address(QStringLiteral("<script>alert(2)</script>"));
  // The numbers tell the two sources apart in the item: alert(1) comes from the contact's text,
  // alert(2) from the address's name. Both have to be escaped, while the tags around the hit
  // remain markup.
  contact(firm, "Angebot <script>alert(1)</script> folgt");
  searchFor(QStringLiteral("Angebot"));
  ASSERT_EQ(fts->HTMListBox1->count(), 1);
  const QString item = listed();
  EXPECT_FALSE(item.contains(QStringLiteral("<script>"))) << item.toStdString();
  EXPECT_TRUE(item.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;"))) << item.toStdString();
  EXPECT_TRUE(item.contains(QStringLiteral("&lt;script&gt;alert(2)&lt;/script&gt;"))) << item.toStdString();
}

TEST_F(FullTextPageOffscreen, ContactKindAndCurrentAddressFilters) {
  const int first = address(QStringLiteral("Eins"));
  const int second = address(QStringLiteral("Zwei"));
  // All three texts contain "Rückruf", so whatever drops out of the list below was removed by a
  // filter and not by the keyword.
  contact(first, "Wunsch nach Rückruf", QStringLiteral("Kunde's Wunsch"));
  contact(first, "Rückruf erledigt", QStringLiteral("Telefonat"));
  contact(second, "Rückruf morgen", QStringLiteral("Telefonat"));
  searchFor(QStringLiteral("Rückruf"));
  EXPECT_EQ(fts->HTMListBox1->count(), 3);

  // A change of the filter searches again with the parsed keywords.
  filter->setCurrentIndex(filter->findText(QStringLiteral("Kunde's Wunsch")));
  Q_EMIT filter->activated(filter->currentIndex());
  waitForSearch();
  EXPECT_EQ(fts->HTMListBox1->count(), 1);
  EXPECT_TRUE(listed().contains(QStringLiteral("Wunsch nach"))) << listed().toStdString();

  // Set before the filter changes, because that change starts the search which asks for the
  // current address.
  currentAddress = second;
  filterKind->setCurrentIndex(1);
  Q_EMIT filterKind->activated(1);
  waitForSearch();
  EXPECT_FALSE(filter->isVisibleTo(&page));
  // The one hit is a "Telefonat", although the hidden box was last set to "Kunde's Wunsch": the
  // kind no longer applies once the search is limited to the current address.
  EXPECT_EQ(fts->HTMListBox1->count(), 1);
  EXPECT_TRUE(listed().contains(QStringLiteral("morgen"))) << listed().toStdString();
}

TEST_F(FullTextPageOffscreen, TheHintFollowsTheLastBoxShownOnItsLine) {
  const auto besideOf = [this](const QWidget* box) {
    // Right of the box, and on its line as long as the label's top lies above the box's bottom
    // edge.
    return label->x() > box->geometry().right() && label->y() < box->geometry().bottom();
  };
  EXPECT_TRUE(besideOf(filter)) << label->x() << " " << filter->geometry().right();
  filterKind->setCurrentIndex(1);
  Q_EMIT filterKind->activated(1);
  EXPECT_TRUE(besideOf(filterKind));
  // The hint has moved left into the room of the hidden box instead of keeping its old place.
  EXPECT_LT(label->x(), filter->geometry().right());
  // A resize places the controls again, and the hint must not return to the hidden box then.
  page.resize(700, 400);
  EXPECT_TRUE(besideOf(filterKind));
}

// The hit list's items give their font sizes in points: a title of 10 and an
// address line of 7, not the browser's largest relative step for both.
TEST(HtmlListBoxFonts, SizesAreReadAsPoints) {
  HtmlListBox box;
  box.AddItem(
      QStringLiteral("<br><font size=\"10\"><a ref=\"R0\">Titel</a></font><br>"
                     "<font size=\"7\"><a ref=\"A4\">Adresse</a></font><br><br>"));
  // Keyed by the text of each fragment. A text that is missing or split differently reads as 0.0
  // from the map, so it fails the comparison as well.
  std::map<QString, double> sizes;
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      sizes[it.fragment().text()] = it.fragment().charFormat().font().pointSizeF();
  EXPECT_DOUBLE_EQ(sizes[QStringLiteral("Titel")], 10.0);
  EXPECT_DOUBLE_EQ(sizes[QStringLiteral("Adresse")], 7.0);
}

TEST_F(FullTextPageOffscreen, TheDocumentSearchSkipsTheProgramsOwnRows) {
  const int firm = address(QStringLiteral("Vertrag GmbH"));
  const int kontakt = contact(firm, "Vertrag geschickt");
  const int doc = document(kontakt, firm, "Der Vertrag mit Meier", QStringLiteral("vertrag.txt"));
  // These three rows hold the keyword too, but their first id is negative, where the document
  // above carries the id of its contact. None of them may be listed.
  document(-1, 0, "Layout Meier", QStringLiteral("Standard"));
  document(-7, -7, "Auswahl Meier", QStringLiteral("s4::1"));
  document(-6, 0, "Skript Meier", QStringLiteral("x.vmf"));
  fts->ftsselect->setCurrentIndex(1);
  searchFor(QStringLiteral("meier"));
  ASSERT_EQ(fts->HTMListBox1->count(), 1) << listed().toStdString();
  EXPECT_TRUE(listed().contains(QStringLiteral("vertrag.txt")));

  ui::testing::ScriptedMessages boxes;
  // "Der Vertrag mit " takes 16 characters, so the keyword begins at the 17th. The answer has to
  // be scripted before the click, which brings up the box.
  boxes.expect(ui::mrYes, QStringLiteral("Das Suchwort beginnt mit dem 17 Zeichen"));
  fts->HTMListBox1AnchorClick(QStringLiteral("R0"));
  EXPECT_EQ(extracted, std::vector<int>{doc});
  EXPECT_EQ(opened, 1);
}

TEST_F(FullTextPageOffscreen, AnAddressThatCannotBeOpenedOffersARefreshAndTriesAgain) {
  // The first call throws, Yes leads to one refresh, and the second call succeeds, which is why 42
  // is recorded just once.
  failLocate = 1;
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrYes, QStringLiteral("Möchten Sie eine Aktualisierung durchführen?"));
  fts->HTMListBox1AnchorClick(QStringLiteral("A42"));
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(located, std::vector<int>{42});
}

// After login the page reads the contact texts on a worker thread; the
// first search then works on them and still sees the rows written since.
TEST_F(FullTextPageOffscreen, ContactTextsReadInTheBackgroundServeTheSearch) {
  const int firm = address(QStringLiteral("Hinten KG"));
  contact(firm, QByteArray("{\\rtf1\\ansi Termin mit Frau M\\'fcller}"));
  const int changed = contact(firm, "Frau Müller ruft an");
  fts->fillContactTextsInBackground();
  // The filler exists only after the call above. Filled comes on the main thread through the event
  // loop, so it cannot be emitted before the spy is connected.
  QSignalSpy filled(fts->contactTextFiller(), &SearchTextFiller::Filled);
  ASSERT_TRUE(filled.wait(10000));
  EXPECT_TRUE(fts->contactTextsFilled());
  // The text read in advance still has "Müller" for this row, so a hit on "ruft an" would mean
  // that the outdated text was searched. The row inserted next was not there when the texts were
  // read.
  exec(QStringLiteral("update KONTAKT set KONTAKTINHALT = 'niemand' where KONTAKT_ID = ?"), {changed});
  contact(firm, "Neu: Herr Müller");
  searchFor(QStringLiteral("Müller"));
  const QString hits = listed();
  EXPECT_TRUE(hits.contains(QStringLiteral("Termin mit Frau <b><u>Müller</b></u>"))) << hits.toStdString();
  EXPECT_TRUE(hits.contains(QStringLiteral("Neu: Herr <b><u>Müller</b></u>"))) << hits.toStdString();
  EXPECT_FALSE(hits.contains(QStringLiteral("ruft an"))) << hits.toStdString();
}

}  // namespace
}  // namespace velmora::contacts
