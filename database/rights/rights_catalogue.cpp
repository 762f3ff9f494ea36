#include "database/rights/rights_catalogue.h"

#include "platform/ui/translate.h"

namespace velmora::database {

namespace {

constexpr SystemRightInfo kRights[] = {
    {"Auftrag erstellen", "#003#NEWORDER"},
    {"Reklamation erfassen", "#003#NEWCOMPLIANT"},
    {"Bankinformationen", "#003#BANKINFO"},
    {"Termin erstellen", "#003#ENGADD"},
    {"Termin ändern", "#003#ENGEDIT"},
    {"Termin löschen", "#003#ENGDEL"},
    {"Termin verlegen", "#003#ENGMOVE"},
    {"Terminsymbole ändern", "#003#ENGEDITSYM"},
    {"Termindetails drucken", "#003#ENGPRINTDETAIL"},
    {"Terminliste drucken", "#003#ENGPRINTBTN"},
    {"Termine von anderen Benutzern einsehen", "#003#ENGEXTUSERDRPENGVIEW"},
    {"Kontakt erstellen", "#003#KMADD"},
    {"Kontakt ändern", "#003#KMEDIT"},
    {"Kontakt löschen", "#003#KMDEL"},
    {"Kontaktbericht drucken", "#003#KMPRINT"},
    {"Kontakte ansehen", "#003#KMVIEW"},
    {"Dokument ansehen", "#003#DMVIEW"},
    {"Dokument hinzufügen", "#003#DMADD"},
    {"Dokument löschen", "#003#DMDEL"},
    {"Nachrichten schreiben", "#003#MSGWRITE"},
    {"Ansprechpartner erstellen", "#003#APADD"},
    {"Ansprechpartner ändern", "#003#APEDIT"},
    {"Ansprechpartner löschen", "#003#APDEL"},
    {"Merkmal erstellen", "#003#MERKMALADD"},
    {"Merkmal ändern", "#003#MERKMALEDIT"},
    {"Merkmal löschen", "#003#MERKMALDEL"},
    {"Suchen", "#003#SUCHEN"},
    {"Adresse erstellen", "#003#ADRADD"},
    {"Adresse ändern", "#003#ADREDIT"},
    {"Adresse löschen", "#003#ADRDEL"},
    {"Adresslisten bearbeiten", "#003#ADRLISTS"},
    {"Adressliste Gruppe Ansicht (3.6)", "#003#ADRLSTGRPANSICHT"},
    {"Adressliste Gruppe Marketing (3.6, war Telefonaktionen verwenden)", "#003#TAUSABLE"},
    {"Adressliste Gruppe Marketing (3.6, war Seriennachrichten)", "#003#MSGMERGE"},
    {"Adressliste Gruppe Adressliste (3.6, war Selektion ändern)", "#003#ADRLISTEDITSEL"},
    {"Adressliste Gruppe Export (3.6)", "#003#ADRLSTGRPEXPORT"},
    {"Kundenblatt drucken", "#003#PRINTADRPROF"},
    {"Versandetikett drucken", "#003#PRINTVETI"},
    {"Stammdaten: Adressarten", "#003#STMADRART"},
    {"Stammdaten: Branchen", "#003#STMBRANCHE"},
    {"Stammdaten: Briefvorlagen", "#003#TEMPLATES"},
    {"Stammdaten: Benutzer", "#003#STMUSERS"},
    {"Stammdaten: Datengruppen & -felder", "#003#STMDATAFIELDS"},
    {"Stammdaten: Merkmale", "#003#STMMERKMAL"},
    {"Stammdaten: Produkte", "#003#STMPRODUKT"},
    {"Stammdaten: Reklamationsgründe", "#003#STMCOMPLIANTS"},
    {"Desktop: Andere Desktops laden", "#003#DSKLOADCOMMON"},
    {"Desktop: Anordnung speichern unter", "#003#DSKSAVECOMMON"},
    {"Desktop: Infos anzeigen", "#003#DSKINFOSHOW"},
    {"Desktop: Alle Gruppen anzeigen", "#003#DSKSHOWALL"},
    {"Desktop: Gruppeninhalt löschen", "#003#GRPDEL"},
    {"Auswertungen", "#003#EXTANALYSE"},
    {"EMail Posteingang archivieren", "#003#EXTEMAILARCHIVE"},
    {"Mandaten verwalten", "#003#EXTMANDANT"},
    {"Einstellungen", "#003#EXTOPTIONS"},
    {"Suchen: Merkmalsuche", "#003#SEARCHMERKMAL"},
    {"Suchen: Suchhinweise", "#003#SEARCHEXT2"},
};

}  // namespace

std::span<const SystemRightInfo> systemRightsCatalogue() { return kRights; }

QStringList systemRightsLines() {
  QStringList lines;
  for (const SystemRightInfo& right : kRights)
    lines << ui::translate(right.caption) + u'=' + QString::fromLatin1(right.identifier);
  return lines;
}

}  // namespace velmora::database
