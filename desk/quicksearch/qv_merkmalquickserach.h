#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmora::db {
class Transaction;
}

namespace velmora::grid {
class GridModel;
class GridTableView;
}  // namespace velmora::grid

// The attribute quick search "Schnellsuche für Merkmale": the attributes
// without group by name, the list jumping to the first name that starts
// with the typed text. Lives for one modal run.
namespace velmora::desk {

class Tqv_merkmalquickserach : public QDialog {
  Q_OBJECT

 public:
  explicit Tqv_merkmalquickserach(db::Transaction& transaction, QWidget* parent = nullptr);

  // Reads the attributes; database errors pass through.
  void OpenQuery();
  void CloseQuery();
  // EIGENSCHAFT_ID of the focused row, -1 without one.
  int focusedAttributeId() const;

  QLineEdit* searchtxt;
  grid::GridTableView* ViewMerkmale;
  QPushButton* btn_add;     // "Hinzufügen..."
  QPushButton* btn_cancel;  // "Abbruch"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  db::Transaction& transaction_;
  grid::GridModel* model_;
};

}  // namespace velmora::desk
