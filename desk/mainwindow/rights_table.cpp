#include "desk/mainwindow/rights_table.h"

namespace velmora::desk {

// The popup entries of the appointment list and of the card carry the
// names their popups give them (appointment list: trm_pop_*, card:
// card_pop_*).
const std::vector<GuardedRight>& mainWindowRights() {
  static const std::vector<GuardedRight> table = {
      {"#003#NEWCOMPLIANT", {"NeueReklamation2", "NeueReklamation1"}},
      {"#003#BANKINFO", {"ListederBankverbindungen1", "Bankverbindungen1"}},
      {"#003#ENGADD", {"Neu1", "trm_pop_Neu", "btn_termin"}},
      {"#003#ENGEDIT", {"btn_trm_edit", "trm_pop_Aendern"}},
      {"#003#ENGDEL", {"btn_trm_del", "trm_pop_Loeschen"}},
      {"#003#ENGMOVE", {"btn_trm_move", "trm_pop_Verlegen"}},
      {"#003#ENGEDITSYM", {"erminsymbolendern1", "trm_pop_Symbole"}},
      {"#003#KMADD", {"NeuerKontakt1"}},
      {"#003#KMVIEW", {"KontaktefrdiesenKundenansehen1", "btn_kontakt"}},
      {"#003#KMPRINT", {"Kontaktbersicht1"}},
      {"#003#MSGWRITE", {"Briefschreiben1", "btn_brief", "Nachrichtschreiben1"}},
      {"#003#APADD", {"Button1", "NeuerAnsprechpartner1"}},
      {"#003#APEDIT", {"Ansprechpartnerbearbeiten1", "btn_ap_edit", "ndernAnzeigen1", "Prioritt1"}},
      {"#003#APDEL", {"Lschen1", "btn_ap_del"}},
      {"#003#MERKMALADD", {"Kundeninformation12", "btn_ki_add", "btn_info"}},
      {"#003#MERKMALEDIT", {"btn_ki_edit"}},
      {"#003#MERKMALDEL", {"btn_ki_del"}},
      {"#003#GRPDEL", {"btn_ki_delgrp"}},
      {"#003#SUCHEN", {"SuchenalteVersion1", "btn_suche"}},
      {"#003#ADRADD", {"NeuerKunde1", "btn_insert", "card_pop_NeuesAdressprofil", "AlsAdressehinzufgen1"}},
      {"#003#ADREDIT", {"ndern1", "btn_edit", "card_pop_Adressprofilaendern", "Verschieben1"}},
      {"#003#ADRDEL", {"Kundelschen1"}},
      {"#003#ADRLISTS", {"Kundenlisten1", "btn_kdrliste", "Kundenliste1"}},
      {"#003#TEMPLATES", {"Briefvorlage1", "Briefvorlagen1"}},
      {"#003#PRINTADRPROF", {"Kundenblatt1"}},
      {"#003#PRINTVETI", {"Etikett"}},
      {"#003#STMADRART", {"AdressArten1", "Button3"}},
      {"#003#STMBRANCHE", {"Branchenbearbeiten1"}},
      {"#003#STMUSERS", {"Mitarbeiter1", "Button4"}},
      {"#003#STMDATAFIELDS", {"DatenfelderundGruppen1", "GruppenundDatenfelderpflegen1"}},
      {"#003#STMMERKMAL", {"Kundeninfosbearbeiten1"}},
      {"#003#STMPRODUKT", {"Produkte1"}},
      {"#003#STMCOMPLIANTS", {"Reklamationsgrnde1"}},
      {"#003#DSKLOADCOMMON", {"DesktopSchemas1"}},
      {"#003#DSKSAVECOMMON", {"Anordnungspeichernunter1"}},
      {"#003#DSKINFOSHOW", {"Infogruppeanzeigen1"}},
      {"#003#DSKSHOWALL", {"AlleGruppenanzeigen1"}},
      {"#003#EXTANALYSE", {"Informationen1"}},
      {"#003#EXTEMAILARCHIVE", {"eMailPosteingangarchivieren1"}},
      {"#003#EXTOPTIONS", {"Einstellungen1", "ta_options"}},
      {"#003#TAUSABLE", {"kdr_telaktion"}},
      {"#003#ENGEXTUSERDRPENGVIEW", {"trm_workerex"}},
      {"#003#ENGPRINTBTN", {"btnengprint"}},
  };
  return table;
}

}  // namespace velmora::desk
