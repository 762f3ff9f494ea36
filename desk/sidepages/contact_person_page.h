#pragma once

#include <QChar>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTableView;

namespace velmora::database {
class TDATA;
}

// The page "Ansprechpartner" of the main window: the contact persons of the
// current address (the card's grid on TDATA's SQL_AP) with its buttons,
// sort box and popup pop_Ansprechpartner.
//
// Editing and new persons go to the contact-person form (EditContactPerson);
// while no form is registered those commands wait for it, as do the
// priority, "Als Adresse hinzufügen", "Verschieben..." and the messages.
namespace velmora::desk {

class TAddressCard;
class Tfrm_kdr1;

class ContactPersonPage : public QObject {
  Q_OBJECT

 public:
  ContactPersonPage(Tfrm_kdr1& window, TAddressCard& card, database::TDATA& data);

  QPushButton* Button1 = nullptr;      // "Neuer Partner..."
  QPushButton* btn_ap_edit = nullptr;  // "Ändern / Anzeigen..."
  QPushButton* btn_ap_del = nullptr;   // "Löschen" (acAPDel)
  QAction* acAPDel = nullptr;
  QMenu* pop_Ansprechpartner = nullptr;

  // The mail of "EMail schreiben..." (Tfrm_kdr1.WriteMail): address and
  // person. Not set: the entry waits for the mail component.
  std::function<void(const QString& email, int apId)> writeMail;

 public Q_SLOTS:
  void ap_sortChange();
  void ds_apDataChange();
  void btn_ap_editClick();
  void Button1Click();
  void acAPDelExecute();
  void pop_AnsprechpartnerPopup();
  void EMailschreiben1Click();
  void AlsAdressehinzufgen1Click();
  // "1.", "2.", "keine" of "Priorität" (N110, N23, keine1).
  void setPriority(QChar priority);

 private:
  void buildButtons();
  void buildPopup();
  bool hasRows() const;
  int currentApId() const;
  void reload();

  Tfrm_kdr1& window_;
  TAddressCard& card_;
  database::TDATA& data_;
  QTableView* grid_ = nullptr;
};

// Shows the page "Ansprechpartner" and makes the person apId the current row
// of the contact persons of the card's current address. Nothing is selected
// when the address has no such person.
void selectContactPerson(Tfrm_kdr1& window, int apId);

}  // namespace velmora::desk
