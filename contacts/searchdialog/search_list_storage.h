#pragma once

#include "contacts/addresslists/aktion_info.h"

#include <QObject>
#include <QString>

#include <functional>

// Stores the search dialog's selection as an address list ("Liste
// erstellen...") or changes the selection of the list the dialog edits
// ("Liste ändern..."), and brings the dialog into edit mode for a list whose
// window asked to change its selection.
namespace velmora::contacts {

class Tfrm_suchen;

class SearchListStorage : public QObject {
  Q_OBJECT

 public:
  // The dialog must outlive the storage. `askName` asks for the list's name
  // and owner (preset with both); false: cancelled.
  using NameQuestion = std::function<bool(QString& Name, int& WorkerId)>;
  SearchListStorage(Tfrm_suchen& dialog, NameQuestion askName);

  // The dialog's own list: the one being edited in edit mode.
  TAktionInfo& info() { return info_; }

  // btn_listeClick. Returns the id of the stored list, -1 when nothing was
  // stored (cancelled or failed).
  int btn_listeClick();

  // The list window's "Selektion ändern...": edit mode for the kept copy of
  // the list, its search state loaded, the dialog shown.
  void EditSelection(const TAktionInfo& keptCopy);

 private:
  void storeFailed(const std::exception& e);

  Tfrm_suchen& dialog_;
  NameQuestion askName_;
  TAktionInfo info_;
};

}  // namespace velmora::contacts
