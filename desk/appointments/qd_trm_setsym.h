#pragma once

#include "desk/appointments/trm_symbole.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;

namespace velmora::core {
class TbnqSpeedButton;
}

// "Terminsymbole anpassen": the user picks a picture file for each of the
// seven kind symbols. The last pressed symbol button is the active one; a
// file chosen in the list becomes its picture. "Okay" stores the option
// "Eigne Symbole verwenden" and, when a symbol changed, the user's symbol
// file.
namespace velmora::desk {

class Tqd_trm_setsym : public QDialog {
  Q_OBJECT

 public:
  // storeUseOwnSymbols sets and saves the option UseOwnSymbols.
  Tqd_trm_setsym(bool useOwnSymbols, std::function<void(bool)> storeUseOwnSymbols, QWidget* parent = nullptr);

  TtrmSymbole& symbols() { return symbols_; }
  int activeSymbol() const { return active_; }
  bool changed() const { return changed_; }

  std::array<core::TbnqSpeedButton*, 7> s{};
  QListView* FileList = nullptr;
  QLineEdit* FolderEdit = nullptr;
  QPushButton* btn_folder = nullptr;
  QCheckBox* chk_useown = nullptr;
  QPushButton* btn_ok = nullptr;
  QPushButton* btn_cancel = nullptr;
  QPushButton* btn_help = nullptr;

 public Q_SLOTS:
  void SymbolClick(int index);  // 1 ... 7
  // A file of the list becomes the active symbol's picture; false when it
  // cannot be loaded (the previous picture stays).
  bool ChooseFile(const QString& path);
  void SetFolder(const QString& folder);
  void btn_folderClick();
  void btn_okClick();

 private:
  void FileListClicked(const QModelIndex& index);

  TtrmSymbole symbols_;
  std::function<void(bool)> storeUseOwnSymbols_;
  QFileSystemModel* files_ = nullptr;
  int active_ = 1;
  bool changed_ = false;
};

// Shows the chooser modally; true when it was closed with "Okay".
bool EditAppointmentSymbols(bool useOwnSymbols, const std::function<void(bool)>& storeUseOwnSymbols,
                            QWidget* parent = nullptr);

}  // namespace velmora::desk
