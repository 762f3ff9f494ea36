#pragma once

#include "database/strings/str_holder.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace velmora::database {
class TIBData;
}

// "Benuzterrechte bearbeiten": an administrator grants one user rights
// (Strings OBJECT 3: caption, identifier) and data-field groups (OBJECT 4:
// name, name), and saves or loads the granted rights as a profile file
// (".upf" in the folder UserProfiles of the program folder).
//
// Everything the dialog changes stays in its lists until "Weiter": then the
// stored rows of both kinds become exactly the lists shown, in one unit of
// work on the bound transaction. A failed write rolls all of it back, is
// shown, and the dialog stays open; "Abbruch" leaves the stored rows as they
// were. Rights are told apart by identifier, so a profile saved under one
// interface language loads under another. Made for one modal showing.
namespace velmora::desk {

class RightsListView;

class Tqv_userrights : public QDialog {
  Q_OBJECT

 public:
  // FormCreate.
  explicit Tqv_userrights(QWidget* parent = nullptr);
  ~Tqv_userrights() override;

  int MITARBEITER_ID = -1;

  QTabWidget* PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;  // "Benutzerrechte", "Datengruppen"
  QLabel *info1 = nullptr, *info2 = nullptr;
  RightsListView *ListView1 = nullptr, *ListView2 = nullptr;  // all rights, the user's rights
  RightsListView *ListView3 = nullptr, *ListView4 = nullptr;  // all groups, the user's groups
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
  QPushButton *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr;

  database::TvmStrHolder SHAllUserRights;  // the system's rights: caption, identifier
  database::TvmStrHolder SHUser;           // the user's rights
  database::TvmStrHolder SHAllGroup;       // the names of all data-field groups
  database::TvmStrHolder SHUserGroup;      // the user's groups
  database::TIBData* vmStringsData1 = nullptr;

  // The folder of the profile files.
  static QString profileFolder();

  // Fills the four lists: the system's rights and the groups from their
  // text forms, the user's rights and groups from the Strings table.
  void LoadUserRights();

 public Q_SLOTS:
  void Button1Click();  // "Hinzufügen >>" (rights)
  void Button2Click();  // "Entfernen" (rights)
  void Button3Click();  // "Hinzufügen >>" (groups)
  void Button4Click();  // "Entfernen" (groups)
  void Button5Click();  // "Weiter"
  void Button6Click();  // "Abbruch"
  void Button7Click();  // "Profil speichern unter..."
  void Button8Click();  // "Profil laden..."

 private:
  void FormCreate();
  QWidget* buildPage(RightsListView*& all, RightsListView*& granted, QLabel*& info, QPushButton*& add,
                     QPushButton*& remove);
  void buildButtons();
  void storeGranted();

  QString profileFolder_;
};

}  // namespace velmora::desk
