#pragma once

#include "database/strings/inf_common.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Kundeliste speichern": the name of an address list and, optionally, the
// user who looks after it. "Speichern" closes with OK only with a name.
namespace velmora::desk {

class Tqt_kdrlist_save : public QDialog {
  Q_OBJECT

 public:
  explicit Tqt_kdrlist_save(QWidget* parent = nullptr);

  QLineEdit* kl_name = nullptr;
  QComboBox* kl_mitarbeiter = nullptr;  // an empty entry, then the users (data: MITARBEITER_ID)
  QPushButton* btn_save = nullptr;
  QPushButton* btn_cancel = nullptr;

  // The empty entry and the users; selects the user workerId (the empty
  // entry for a negative id or a user not in the list).
  void fillWorkers(const database::InfList& workers, int workerId);
  // -1 for the empty entry, else the selected user's id.
  int selectedWorkerId() const;

 public Q_SLOTS:
  void btn_saveClick();
};

}  // namespace velmora::desk
