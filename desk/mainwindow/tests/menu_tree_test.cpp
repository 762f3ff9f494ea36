// The command surface of the main window: the menu tree as the users see it
// (captions, order, component names, no shortcuts), the quick bar, the
// commands that wait for a later part, and the commands wired here.
#include "core/controls/speed_button.h"
#include "core/log/command_line.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/pending_commands.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace velmora::desk {
namespace {

using testing::FakeCard;
using testing::FakeSession;

class MenuTree : public ::testing::Test {
 protected:
  MenuTree() {
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    session.rights.Admin = true;
  }
  FakeSession session;
  FakeCard card;
};

QStringList captionsOf(const QMenu* menu) {
  QStringList captions;
  for (const QAction* entry : menu->actions()) captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
  return captions;
}

TEST_F(MenuTree, TopLevelMenusInOrderWithTheirNames) {
  Tfrm_kdr1 window(session, &card);
  QStringList captions, names;
  for (const QAction* top : window.menuBar()->actions()) {
    captions << top->text();
    names << top->objectName();
  }
  EXPECT_EQ(captions, QStringList({"Benutzer/Mandant", "Desktop", "Adresse", "Bearbeiten", "Drucken", "Stammdaten",
                                   "Desktop", "Extras", "Hilfe", "Customize"}));
  EXPECT_EQ(names, QStringList({"Benutzer1", "Fenster1", "Kunde1", "Bearbeiten1", "Drucken1", "Stammdaten1", "Desktop1",
                                "Extras1", "Merlin1", "Customize2"}));
  // The second "Desktop" is hidden by any change of the main menu; "Customize"
  // only shows with script customizing on.
  EXPECT_TRUE(window.action("Fenster1")->isVisible());
  EXPECT_FALSE(window.action("Desktop1")->isVisible());
  EXPECT_FALSE(window.action("Customize2")->isVisible());
}

TEST_F(MenuTree, EntriesOfEveryMenuInOrder) {
  Tfrm_kdr1 window(session, &card);
  const struct {
    const char* menu;
    QStringList captions;
  } cases[] = {
      {"Benutzer1", {"Benutzer wechseln...", "Aktualisieren", "Mandatenverwaltung", "Sitzung beenden"}},
      {"Fenster1",
       {"Kleiner Desktop", "Großer Desktop", "Mini Desktop für Drag && Drop Eingaben", "Andere", "Anordnung speichern",
        "Anordnung speichern unter", "Infos anzeigen", "Gruppe zur Ansicht hinzufügen", "Alle Gruppen anzeigen",
        "Alle Gruppen ausblenden", "Gruppen und Datenfelder pflegen"}},
      {"Kunde1",
       {"Termine", "Kontakte", "Nachricht schreiben", "Ansprechpartner", "Nachweise", "Geschäfte", "Datenfeld",
        "Neue Beziehungen hinzufügen...", "Überfällige Termine / Aktionen einblenden"}},
      {"Termine1", {"Neuer Termin", "Terminüberblick"}},
      {"Kontakte1", {"Neuer Kontakt", "Kontakte mit dieser Adresse ansehen"}},
      {"Ansprechpartner1", {"Neuer Ansprechpartner", "Ansprechpartner bearbeiten"}},
      {"Nachweise1", {"Neuer Nachweis ", "Liste der Nachweise"}},
      {"Geschfte1",
       {"Angebote bearbeiten...", "Sales Pipeline anzeigen...", "Neue Reklamation...", "Liste der Bankverbindungen"}},
      {"Bearbeiten1",
       {"Suchen", "Neue Adresse", "Speichern", "Eingaben verwerfen", "Adresse löschen", "Adresse ändern",
        "Kopieren in Zwischenablage", "Navigation", "Zuletzt bearbeitete Adressliste öffnen", "Adresslisten",
        "Briefvorlage", "eMail schreiben", "eMails automatisch archivieren...", "eMails einzeln archivieren...",
        "WebSite öffnen", "Festnetz anrufen", "Handy anrufen", "für Adresslisten deaktivieren",
        "für Adresslisten aktivieren"}},
      {"Navigation1", {"Vorheriger Kunde", "Nächster Kunde", "Erster Kunde", "Letzter Kunde"}},
      {"Drucken1",
       {"Kontaktübersicht", "Adressprofil", "Drucker-Einstellung...", "Versandetikett", "Alle Adressen als Liste"}},
      {"Stammdaten1",
       {"Adress-Arten", "Adressliste(n)", "Briefvorlagen", "Datenfelder und Gruppen", "Merkmale", "Produkte",
        "Reklamationsgründe", "Nummernkreise", "Branchen", "Benutzer", "Länder"}},
      {"Desktop1", {"Kleiner Desktop", "Mini Desktop für Drag && Drop Eingaben", "Infos anzeigen"}},
      {"Extras1",
       {"Auswertungen", "eMails archivieren", "Mirrodel client", "Sprache", "Umgebungscheck", "Software Service...",
        "Einstellungen...", "Terminsymbole anpassen", "Importieren", "Datenbank sichern", "Datenbank zurücksichern"}},
      {"Sprache1", {"Englisch", "Deutsch"}},
      {"Datenbanksichern1",
       {"schnelles Sichern", "Sicherung auf externen Datenträger...", "Backup Ordner ändern... (schnelles Sichern)"}},
      {"Datenbankzurcksichern1", {"Vorhandene Sicherung(en)...", "Von externem Datenräger..."}},
      {"Merlin1",
       {"Hilfe", "Assistenten Tours", "Velmora im Web", "-", "Quick-Start Schnelleinstieg", "Supportcenter",
        "Fehlerprotokoll ansehen", "Info..."}},
      {"Customize2",
       {"Customize Manager...", "Install Database Fields", "Run OnInit", "Run Testenvioment", "Debug Modus"}},
      {"pop_business", {"Verkäufe", "Neue Reklamation...", "Bankverbindungen..."}},
      {"Verkufe1",
       {"Bearbeiten...", "Sales Pipeline anzeigen", "Details über laufende Angebot",
        "Details über abgeschlossene Verkäufe"}},
      {"pop_info_edit", {"Neue Adressinfo erstellen...", "Adressinformationen"}},
      {"pop_adrartdropdown", {"Adressarten bearbeiten..."}},
  };
  for (const auto& c : cases) {
    const QMenu* menu = window.menu(QLatin1String(c.menu));
    ASSERT_NE(menu, nullptr) << c.menu;
    EXPECT_EQ(captionsOf(menu), c.captions) << c.menu;
  }
}

// Only the views of the appointment list's popup have keys (F3 to F6).
TEST_F(MenuTree, OnlyTheAppointmentViewsHaveShortcuts) {
  Tfrm_kdr1 window(session, &card);
  const QHash<QString, QKeySequence> keys = {{QStringLiteral("trm_pop_Heute"), QKeySequence(Qt::Key_F3)},
                                             {QStringLiteral("trm_pop_HeuteMorgen"), QKeySequence(Qt::Key_F4)},
                                             {QStringLiteral("trm_pop_Monat"), QKeySequence(Qt::Key_F5)},
                                             {QStringLiteral("trm_pop_Auswahl"), QKeySequence(Qt::Key_F6)}};
  for (const QAction* entry : window.findChildren<QAction*>())
    EXPECT_EQ(entry->shortcut(), keys.value(entry->objectName())) << entry->objectName().toStdString();
}

TEST_F(MenuTree, QuickBarButtonsInOrder) {
  Tfrm_kdr1 window(session, &card);
  QStringList names;
  for (const auto* button : window.ToolBar1->findChildren<core::TbnqSpeedButton*>()) names << button->objectName();
  EXPECT_EQ(names,
            QStringList({"btn_suche", "btn_kontakt", "btn_termin", "btn_bank", "btn_info", "btn_brief", "btn_kdrliste",
                         "btn_neteng", "btn_Mirrodel", "bnqSpeedButton1", "SpeedButton1", "SpeedButton5"}));
}

// The quick bar shows the icon set shipped in the program folder.
TEST_F(MenuTree, QuickBarButtonsShowTheirIcons) {
  const QDir shipped(velmora::testing::sourceDir() + QStringLiteral("/runtime/Icons/Tango"));
  ASSERT_TRUE(shipped.exists(QStringLiteral("COPYING"))) << "the icon set's license lies beside it";
  const QDir installed(velmora::testing::homeDir() + QStringLiteral("/Icons/Tango"));
  ASSERT_TRUE(QDir().mkpath(installed.path()));
  for (const QString& file : shipped.entryList(QDir::Files))
    QFile::copy(shipped.filePath(file), installed.filePath(file));

  Tfrm_kdr1 window(session, &card);
  for (const auto* button : window.ToolBar1->findChildren<core::TbnqSpeedButton*>()) {
    EXPECT_EQ(button->Glyph().size(), QSize(22, 22)) << button->objectName().toStdString();
    EXPECT_EQ(button->Layout(), core::blGlyphTop) << button->objectName().toStdString();
  }
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto* search = window.findChild<core::TbnqSpeedButton*>(QStringLiteral("btn_suche"));
  EXPECT_GE(search->height(), search->sizeHint().height()) << "glyph and caption fit the bar";
}

// Every waiting command exists under its name, is disabled and says so,
// and no enabling rule of the window brings it back, not even for an
// administrator.
TEST_F(MenuTree, WaitingCommandsStayDisabledWithTheirNotice) {
  Tfrm_kdr1 window(session, &card);
  window.RefreshMenus();
  window.SetReadOnlyMode();
  window.Bearbeiten1Click();
  window.Stammdaten1Click();
  session.rights.Refresh();
  for (const PendingCommand* c = pendingCommandsBegin(); c != pendingCommandsEnd(); ++c) {
    QObject* component = window.component(QLatin1String(c->name));
    ASSERT_NE(component, nullptr) << c->name;
    EXPECT_FALSE(component->property("enabled").toBool()) << c->name;
    EXPECT_EQ(component->property("toolTip").toString(), QStringLiteral("In dieser Version noch nicht verfügbar."))
        << c->name;
  }
}

// A command that opens a menu works only while the menu has something to
// choose: the template, data-field and address-list builders are not there
// yet. "Merkmal" offers to create a customer-information field while there
// is none, "Geschäfte" a new complaint.
TEST_F(MenuTree, CommandsWhoseMenuOffersNothingAreDisabled) {
  Tfrm_kdr1 window(session, &card);
  window.Bearbeiten1Click();
  EXPECT_TRUE(window.component(QStringLiteral("btn_info"))->property("enabled").toBool());
  EXPECT_TRUE(window.component(QStringLiteral("btn_bank"))->property("enabled").toBool());
  const char* commands[] = {"btn_brief",           "btn_kdrliste",  "Briefschreiben1",
                            "Kundeninformation12", "Kundenlisten1", "Briefvorlage1"};
  for (const char* name : commands) {
    QObject* command = window.component(QLatin1String(name));
    EXPECT_FALSE(command->property("enabled").toBool()) << name;
    EXPECT_EQ(command->property("toolTip").toString(), QStringLiteral("In dieser Version noch nicht verfügbar."))
        << name;
  }
  // Once a builder fills "Nachricht", its button opens it.
  window.menu(QStringLiteral("pop_vorlage"))->addAction(QStringLiteral("Angebot"));
  window.RefreshMenus();
  EXPECT_TRUE(window.component(QStringLiteral("btn_brief"))->property("enabled").toBool());
  EXPECT_TRUE(window.component(QStringLiteral("btn_brief"))->property("toolTip").toString().isEmpty());
  EXPECT_FALSE(window.component(QStringLiteral("btn_kdrliste"))->property("enabled").toBool());
}

TEST_F(MenuTree, WiredCommandsAreEnabledForAnAdministratorInBrowseState) {
  Tfrm_kdr1 window(session, &card);
  // At the first address: "Vorheriger Kunde" and "Erster Kunde" wait for a move.
  for (const char* name : {"Benutzerwechseln1", "Aktualisieren2", "Sitzungbeenden1", "NeuerKunde1", "ndern1",
                           "Kundelschen1", "NchsterKunde1", "LetzterKunde1", "WebSiteffnen1", "Lernprozesse1"})
    EXPECT_TRUE(window.action(QLatin1String(name))->isEnabled()) << name;
  // Saving and discarding wait for input.
  EXPECT_FALSE(window.action("Speichern1")->isEnabled());
  EXPECT_FALSE(window.action("Eingabenverwerfen1")->isEnabled());
}

}  // namespace
}  // namespace velmora::desk
