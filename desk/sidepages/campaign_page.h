#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QTableView;

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// The page "Telefonaktion" of the main window: the campaign box
// kdr_telaktion, the addresses of the open campaign (TDATA's
// SQL_AKTION_ADRESSE) in the grid DBGrid3, going to an address, releasing
// an address from the campaign, and the popup popAktion.
namespace velmora::desk {

class Tfrm_kdr1;

class CampaignPage : public QObject {
  Q_OBJECT

 public:
  CampaignPage(Tfrm_kdr1& window, database::TDATA& data, database::TSYSTEMDATA& session);

  QTableView* DBGrid3 = nullptr;
  QPushButton* ta_edit = nullptr;     // "Ändern / Anzeigen..."
  QPushButton* ta_del = nullptr;      // "Aus Aktion löschen"
  QPushButton* ta_options = nullptr;  // "Einstellung..."
  QMenu* popAktion = nullptr;

  // A campaign chosen in the box opens its addresses, the first entry
  // closes them; every page change runs this first.
  void kdr_telaktionChange();
  // The box filled again with the campaigns, the chosen one kept.
  void kdr_telaktionDropDown();
  void ds_aktionDataChange();
  void popAktionPopup();
  void ta_editClick();
  // "Aus Aktion löschen", "Adresse aus Telefonaktion löschen": the row's
  // address leaves the campaign, the list stays on the next row.
  void AdresseausTelefonaktionlschen1Click();
  // "Anrufen auf Festnetz", "Anrufen auf Handy": the card goes to the row's
  // address and its call command for TELEFON or HANDY runs.
  void AnrufenaufFestnetz1Click();
  void AnrufenaufHandy1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool hasRows() const;
  int rowAddressId() const;
  void callRow(const QString& field);
  void enableCallEntries(bool chosen);

  Tfrm_kdr1& window_;
  database::TDATA& data_;
  database::TSYSTEMDATA& session_;
  QPointer<QComboBox> campaignBox_;
};

}  // namespace velmora::desk
