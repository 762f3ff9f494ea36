/*
 * Runs the whole address list window against a test tenant with five addresses, three in Köln and
 * two in Bonn. The tests hand run() a function that acts on the open window and sees to its
 * closing; what it saw is kept in outer variables and checked once run() has returned the window's
 * result. Two tests take the program's own loader instead of the fixture's and have to wait for
 * its rows. Dialogs are answered from the fixture's fields, so chosenFile and wantedFilter must be
 * set before the command that asks for them.
 */
#include "contacts/campaigns/phone_campaign_assistant.h"
#include "contacts/campaigns/qa_telefonaktion.h"
#include "contacts/listwindow/list_columns.h"
#include "contacts/listwindow/program_list_services.h"
#include "contacts/listwindow/tests/list_window_fixture.h"
#include "platform/grid/export/tests/xlsx_cells.h"
#include "platform/grid/views/grid_model.h"
#include "platform/grid/views/grid_table_view.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace velmora::contacts::testing {
namespace {

using ListWindow = ListWindowFixture;

// The offscreen picture of the window for the README, when asked for.
void keepScreenshot(QWidget& window) {
  // Does nothing unless the variable names a folder.
  const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) window.grab().save(QDir(folder).filePath(QStringLiteral("address-list-window.png")));
}

TEST_F(ListWindow, ShowsTheListsRowsWithTheLookupsAndReturnsTwoWhenClosed) {
  int rows = 0;
  QString workerName, industry, firstCaption;
  bool exportCollapsed = false;
  const int result = run(QStringLiteral("Kunden Köln"), [&](TQD_VMADRLST& window) {
    ASSERT_NE(window.shownTable(), nullptr);
    exportCollapsed = window.panel(QStringLiteral("Export"))->collapsed();
    const grid::MemTable& table = *window.shownTable();
    // What the table view itself shows, not only what its model holds.
    rows = window.listView()->tableView()->verticalHeader()->count();
    // The fixture gives only the first address a worker and an industry, so its row is looked up
    // by key rather than by position.
    const int first = table.columnIndex(u"ADRESS_ID");
    for (int r = 0; r < table.rowCount(); ++r)
      if (table.number(r, first) == addresses.first()) {
        workerName = table.text(r, table.columnIndex(QString::fromLatin1(kWorkerLookup)));
        industry = table.text(r, table.columnIndex(QString::fromLatin1(kIndustryLookup)));
      }
    firstCaption = window.listModel()->headerData(viewIndex(window, "ORT"), Qt::Horizontal).toString();
    window.reject();
  });
  EXPECT_EQ(result, TQD_VMADRLST::Closed);
  EXPECT_EQ(rows, 5);
  // The lookup column is expected to hold first and last name, trimmed and with one space between
  // them, as this query builds them.
  EXPECT_EQ(workerName, rowsOf(QStringLiteral("select trim(VORNAME) || ' ' || trim(NAME) from WORKER where "
                                              "MITARBEITER_ID = %1")
                                   .arg(worker))
                            .value(0));
  EXPECT_EQ(industry, QStringLiteral("Maschinenbau"));
  EXPECT_EQ(firstCaption, QStringLiteral("Ort"));
  EXPECT_TRUE(exportCollapsed) << "the export panel starts collapsed";
  // The fixture's loader sets this flag in stop(), which proves that the window stops its loader.
  EXPECT_TRUE(loaderStopped);
}

TEST_F(ListWindow, TheProgramsLoaderFillsTheWindowWithItsCalculatedColumns) {
  const ListWindowServices program = programListWindowServices();
  // Replaces the fixture's loader and column preparation only; the other services still answer
  // from the test.
  services.makeLoader = program.makeLoader;
  services.prepareDataFieldColumns = program.prepareDataFieldColumns;
  QStringList names;
  run(QStringLiteral("Kunden"), [&](TQD_VMADRLST& window) {
    // The loader works on its own connection: wait for its rows.
    for (int i = 0; i < 500 && !window.shownTable(); ++i) QTest::qWait(10);
    ASSERT_NE(window.shownTable(), nullptr);
    const grid::MemTable& table = *window.shownTable();
    for (int r = 0; r < table.rowCount(); ++r) names.append(table.text(r, table.columnIndex(u"FirmaName3")).trimmed());
    keepScreenshot(window);
    window.reject();
  });
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Adler GmbH"), QStringLiteral("Berg KG"), QStringLiteral("Clemens AG"),
                                QStringLiteral("Dorn OHG"), QStringLiteral("Eber GmbH")}));
}

TEST_F(ListWindow, ADataFieldColumnShownLaterIsLoadedThen) {
  execAsOtherUser(
      QStringLiteral("insert into EIGENSCHAFT (EIGENSCHAFT_NAME, EART, GRUPPE) values ('Klasse', 1, 'Vertrieb')"));
  // The field just inserted is taken to have the highest id. Its column is named after it: id 12
  // would give "Klasse12".
  const int field = intOf(QStringLiteral("select max(EIGENSCHAFT_ID) from EIGENSCHAFT"));
  execAsOtherUser(QStringLiteral("insert into VADREIG (ADRESS_ID, EIGENSCHAFT_ID, WERT) values (%1, %2, 'A')")
                      .arg(addresses[2])
                      .arg(field));
  const ListWindowServices program = programListWindowServices();
  services.makeLoader = program.makeLoader;
  services.prepareDataFieldColumns = program.prepareDataFieldColumns;
  services.loadColumn = program.loadColumn;
  QString before, after, caption;
  run(QStringLiteral("Kunden"), [&](TQD_VMADRLST& window) {
    for (int i = 0; i < 500 && !window.shownTable(); ++i) QTest::qWait(10);
    ASSERT_NE(window.shownTable(), nullptr);
    const grid::MemTable& table = *window.shownTable();
    const int column = table.columnIndex(QStringLiteral("Klasse%1").arg(field));
    ASSERT_GE(column, 0);
    int row = -1;
    for (int r = 0; r < table.rowCount(); ++r)
      if (table.number(r, table.columnIndex(u"ADRESS_ID")) == addresses[2]) row = r;
    before = table.text(row, column);
    grid::TableViewDefinition view = window.listModel()->view();
    for (grid::ViewColumn& c : view.columns)
      if (c.column == column) c.visible = true;
    // Making the column visible is what triggers the load, and it has to be finished when
    // setView() returns, as the next line reads the value at once.
    window.listModel()->setView(view);
    after = window.shownTable()->text(row, column);
    // The header counts the grid's columns, not the table's, so the number is converted first.
    caption = window.listModel()->headerData(window.listModel()->modelColumn(column), Qt::Horizontal).toString();
    window.reject();
  });
  EXPECT_EQ(before, QString());  // hidden at the start: not loaded
  EXPECT_EQ(after, QStringLiteral("A"));
  EXPECT_EQ(caption, QStringLiteral("Klasse (Vertrieb)"));
}

TEST_F(ListWindow, FiltersAndExportsTheFilteredRowsToXlsx) {
  // The number of ORT is known only once the window has its table, so column 0 is replaced inside
  // the run.
  wantedFilter.conditions = {{0, grid::FilterOperator::Equal, QStringLiteral("Köln")}};
  // The name has no extension: the export has to add ".xlsx", under which the file is read below.
  chosenFile = folder.filePath(QStringLiteral("koeln"));
  int shown = 0;
  run(QStringLiteral("Kunden"), [&](TQD_VMADRLST& window) {
    wantedFilter.conditions[0].column = window.shownTable()->columnIndex(u"ORT");
    window.ExecuteCommand(QStringLiteral("FILTER"));
    shown = window.listModel()->dataRowCount();
    window.ExecuteCommand(QStringLiteral("EXCEL"));
    window.reject();
  });
  EXPECT_EQ(shown, 3);
  // FILTER asks for no file name, so the first entry comes from EXCEL.
  EXPECT_EQ(filters.value(0), QStringLiteral("Excel Tabelle|*.XLSX"));
  const QHash<QString, grid::testing::XlsxCell> cells = grid::testing::readXlsxCells(chosenFile + u".xlsx");
  ASSERT_FALSE(cells.isEmpty());
  // The captions of the grid head the columns; the three rows of Köln follow, and no fourth.
  int ortColumn = -1;
  for (int c = 0; c < 40 && ortColumn < 0; ++c)
    if (cells.value(QString(QChar(u'A' + c)) + u"1").value == u"Ort") ortColumn = c;
  ASSERT_GE(ortColumn, 0);
  const QString letter(QChar(u'A' + ortColumn));
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(cells.value(letter + QString::number(row)).value, u"Köln");
  EXPECT_FALSE(cells.contains(letter + u"5"));
}

TEST_F(ListWindow, KeepsTheLayoutOfAListFromOneOpeningToTheNext) {
  const int list = 42;
  run(
      QStringLiteral("Messe"),
      [&](TQD_VMADRLST& window) {
        grid::TableViewDefinition view = window.listModel()->view();
        view.columns[static_cast<std::size_t>(viewIndex(window, "ORT"))].visible = false;
        view.footerSummaries = {{window.shownTable()->columnIndex(u"ADRESS_ID"), grid::SummaryKind::Count}};
        view.filter.conditions = {
            {window.shownTable()->columnIndex(u"FIRMA"), grid::FilterOperator::BeginsWith, QStringLiteral("B")}};
        window.listModel()->setView(view);
        // Closing with reject() is enough to save the layout; no command is needed.
        window.reject();
      },
      list);
  // One list keeps its layout in three documents, found by ID2 = -5 and its own id in ID3.
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from VELMDOCS where ID2 = -5 and ID3 = %1").arg(list)), 3);

  bool ortShown = true;
  int rows = 0;
  std::size_t summaries = 0;
  run(
      QStringLiteral("Messe"),
      [&](TQD_VMADRLST& window) {
        ortShown = window.listModel()->view().columns[static_cast<std::size_t>(viewIndex(window, "ORT"))].visible;
        rows = window.listModel()->dataRowCount();
        summaries = window.listModel()->view().footerSummaries.size();
        window.reject();
      },
      list);
  EXPECT_FALSE(ortShown);
  // Berg KG is the only one of the five names that begins with B.
  EXPECT_EQ(rows, 1);  // the filter "Firma begins with B" is on again
  EXPECT_EQ(summaries, 1u);
  // A save replaces the documents rather than adding new ones.
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from VELMDOCS where ID2 = -5 and ID3 = %1").arg(list)), 3);
}

TEST_F(ListWindow, ChangingTheSelectionOfAListMadeByTheSystemIsRefused) {
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("durch das System automatisch erstellt"));
  const int refused = run(QStringLiteral("Suchergebnis*"), [&](TQD_VMADRLST& window) {
    // Shows the scripted message and leaves the window open, so the test has to close it itself.
    window.ExecuteCommand(QStringLiteral("EDITSEL"));
    if (window.isVisible()) window.reject();
  });
  EXPECT_EQ(refused, TQD_VMADRLST::Closed);
  EXPECT_EQ(messages.shown().size(), 1u);

  // The asterisk stands inside the name, so this is not a system list; the command ends the window
  // itself with ChangeSelection, and no reject() is needed.
  const int changed = run(QStringLiteral("Messe*2024"),
                          [&](TQD_VMADRLST& window) { window.ExecuteCommand(QStringLiteral("EDITSEL")); });
  EXPECT_EQ(changed, TQD_VMADRLST::ChangeSelection);
}

TEST_F(ListWindow, EachPrintOfTheRunWritesTheNextNumberedFile) {
  run(QStringLiteral("Kunden"), [&](TQD_VMADRLST& window) {
    window.ExecuteCommand(QStringLiteral("PRINT"));
    window.ExecuteCommand(QStringLiteral("PRINT"));
    window.reject();
  });
  ASSERT_EQ(printed.size(), 2);
  EXPECT_EQ(QFileInfo(printed[0]).fileName(), QStringLiteral("lsttmp1.xlsx"));
  EXPECT_EQ(QFileInfo(printed[1]).fileName(), QStringLiteral("lsttmp2.xlsx"));
  EXPECT_TRUE(QFileInfo::exists(printed[1]));
  // The count is that of the selection handed to the preview: all five addresses, since no filter
  // is on.
  EXPECT_EQ(printedRows.value(0), 5);
}

TEST_F(ListWindow, TheContactsTabOpensOnlyWhenTheListsAddressesHaveContacts) {
  // The contacts of the list's addresses, as the selection service would
  // give them for the saved selection.
  services.selectionSql = [](const QStringList& columns, QString*) {
    // %1 takes the columns the window asks for; without a condition the query covers the contacts
    // of all addresses.
    return QStringList{QStringLiteral("SELECT %1 FROM KONTAKT JOIN ADRESSE ON ADRESSE.ADRESS_ID = KONTAKT.ADRESS_ID")
                           .arg(columns.join(QStringLiteral(", ")))};
  };
  int pageWithout = -1;
  run(QStringLiteral("Kunden"), [&](TQD_VMADRLST& window) {
    // Tab 1 is the contacts; without any the window returns to tab 0 and the assistant says why.
    window.pages()->setCurrentIndex(1);
    pageWithout = window.pages()->currentIndex();
    window.reject();
  });
  EXPECT_EQ(pageWithout, 0);
  EXPECT_EQ(said, QStringList{QStringLiteral("Acknowledge:Den selektierten Adressen sind keine Kontakte hinterlegt.")});

  execAsOtherUser(QStringLiteral("insert into KONTAKT (KONTAKT_ID, ADRESS_ID, KONTAKTDATUM, KONTAKTART) values "
                                 "(900, %1, '2024-03-05', 'Telefon')")
                      .arg(addresses.first()));
  int pageWith = -1;
  int contacts = 0;
  bool addressPanelShown = true;
  run(QStringLiteral("Kunden"), [&](TQD_VMADRLST& window) {
    // The same switch now succeeds because the list's first address has contact 900.
    window.pages()->setCurrentIndex(1);
    pageWith = window.pages()->currentIndex();
    contacts = window.contactsTable().rowCount();
    // isVisibleTo() tells whether the panel itself is hidden, whatever the state of the window
    // around it.
    addressPanelShown = window.panel(QStringLiteral("Adresse"))->isVisibleTo(&window);
    window.reject();
  });
  EXPECT_EQ(pageWith, 1);
  EXPECT_EQ(contacts, 1);
  EXPECT_FALSE(addressPanelShown);
}

// The trailing asterisk makes it a system list, which gets the address tab alone. The second half
// fixes the order of the tabs, on which index 1 for the contacts rests in the test above.
TEST_F(ListWindow, ASystemListHasNeitherContactsNorAppointmentsTab) {
  QStringList tabs;
  run(QStringLiteral("Suchergebnis*"), [&](TQD_VMADRLST& window) {
    for (int i = 0; i < window.pages()->count(); ++i) tabs.append(window.pages()->tabText(i));
    window.reject();
  });
  EXPECT_EQ(tabs, QStringList{QStringLiteral("Adressen")});

  tabs.clear();
  run(QStringLiteral("Kunden"), [&](TQD_VMADRLST& window) {
    for (int i = 0; i < window.pages()->count(); ++i) tabs.append(window.pages()->tabText(i));
    window.reject();
  });
  EXPECT_EQ(tabs, (QStringList{QStringLiteral("Adressen"), QStringLiteral("Kontakte"), QStringLiteral("Termin")}));
}

TEST_F(ListWindow, TelaktTurnsTheShownListIntoAPhoneCampaign) {
  const int list = 77;
  // The campaign lookup needs this row to turn id 77 into the name "Messe".
  execAsOtherUser(
      QStringLiteral("insert into AKTION (AKTION_ID, AKTION_NAME, AKLIST) values (%1, 'Messe', 0)").arg(list));
  services.runPhoneCampaign = &RunPhoneCampaignAssistant;
  bool finished = false;
  int rowsBeforeWeiter = -1;
  int rowsAfter = 0;
  QString campaignShown;
  run(
      QStringLiteral("Messe"),
      [&](TQD_VMADRLST& window) {
        // Drives the assistant: "Weiter", then "Schließen" once the result page shows.
        QTimer driver;
        // TELAKT does not return until the assistant is closed, so a timer that ticks while the
        // assistant is open has to press its buttons.
        QObject::connect(&driver, &QTimer::timeout, [&] {
          auto* assistant = qobject_cast<Tqa_telefonaktion*>(QApplication::activeModalWidget());
          // Ticks before the assistant opens or after it closes find another modal widget.
          if (!assistant) return;
          if (assistant->Pages->currentIndex() == 0) {
            rowsBeforeWeiter = window.listModel()->dataRowCount();
            assistant->Button2->click();
          }
          // Tested on its own, so the result page is noticed even if the click above leads there
          // at once.
          if (assistant->Pages->currentIndex() == 2) {
            finished = true;
            assistant->Button5->click();
          }
        });
        driver.start(20);
        window.ExecuteCommand(QStringLiteral("TELAKT"));
        driver.stop();
        rowsAfter = window.listModel()->dataRowCount();
        const grid::MemTable& table = *window.shownTable();
        campaignShown = table.text(0, table.columnIndex(QString::fromLatin1(kCampaignLookup)));
        window.reject();
      },
      list);
  EXPECT_TRUE(finished);
  // The list stays in the grid while the first page of the assistant shows.
  EXPECT_EQ(rowsBeforeWeiter, 5);
  // The grid was emptied for the work and has to hold the refilled table again.
  EXPECT_EQ(rowsAfter, 5);
  // The list's id must also have reached the database as the campaign of all five addresses.
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from ADRESSE where TELEFONAKTION = %1").arg(list)), 5);
  EXPECT_EQ(campaignShown, QStringLiteral("Messe"));
}

TEST_F(ListWindow, WithoutALoaderTheWindowSaysSoAndReturnsZero) {
  services.makeLoader = nullptr;
  TvmAdressList4 controller(services);
  QStringList shown;
  // Only messages with the show flag count, so the text must be one meant for the user.
  controller.OnError = [&](const QString& text, bool show) {
    if (show) shown.append(text);
  };
  // Called directly instead of through run(), since no window comes up that a function could
  // drive.
  EXPECT_EQ(controller.Execute(), 0);
  EXPECT_EQ(shown, QStringList{QStringLiteral("Die Adresslistenansicht ist nicht verfügbar.")});
}

}  // namespace
}  // namespace velmora::contacts::testing
