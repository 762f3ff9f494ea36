#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace velmora::database {
class TDATA;
class TObjLinkZData;
class TSYSTEMDATA;
class TStringsData;
class TIBData;
class TvmCommonUserRights;
class TvmSystemRights;
class tvelmDirectDBMRU;
}  // namespace velmora::database
namespace velmora::dataset {
class DataSource;
class DBComboBox;
class DBDateEdit;
class DBMemo;
}  // namespace velmora::dataset

namespace velmora::contacts {

// What the complaint dialog works with.
struct ComplaintDialogContext {
  database::TDATA* data = nullptr;  // COMPLIANT on the complaint, the Strings data object
  database::TSYSTEMDATA* session = nullptr;
  database::TvmCommonUserRights* rights = nullptr;  // null: every right granted
};

// "Reklamation": one complaint of TDATA's COMPLIANT row (date, handler,
// product, result, note) with its reasons. The row is kept in edit while
// the dialog is open, so that the bound controls write into it; reason links
// are written at once (they name the complaint by its key).
//
// "Weiter" checks the input (Validate), posts the row and then runs the
// caller's `confirmed` step (writing the complaint's contact); only when both
// succeed does the dialog close with OK (1). A failed post or step keeps it
// open. "Zurück" and every other way of closing ask "Änderungen
// zurücksetzen?" and close with Cancel on Yes.
class Tqt_complaint : public QDialog {
  Q_OBJECT

 public:
  explicit Tqt_complaint(ComplaintDialogContext context, QWidget* parent = nullptr);
  ~Tqt_complaint() override;

  // Set by the caller before showing: the reason links of the complaint
  // and the reasons (Strings OBJECT 0, opened).
  database::TObjLinkZData* links = nullptr;
  database::TStringsData* reasons = nullptr;
  bool offerEditorWithoutReasons = true;

  // The menu of "&Hinzufügen": one item per reason (tag STR_ID), or only the
  // editor's item when there is none. Without reasons "&Hinzufügen" stays
  // enabled only while offerEditorWithoutReasons is set (a new complaint).
  void FillReasonsMenu();
  // Adds "&Reklamationsgründe bearbeiten..." (tag -1) to the menu.
  void AddReasonsMenuItem();
  // ListView1 anew from the links: the copied text, the link's key beside.
  void ListReasons();
  void selectHandler(int userId);
  int handlerId() const;  // -1 when none is chosen

  // The checks in their order, each with its hint bubble; then the handler
  // and the date parts are stored and the row is posted. False when a check
  // failed or the post failed (the concurrent-change message shown and the
  // session refreshed).
  bool Validate();

  // The caller's step after a successful Validate; false keeps the dialog open.
  std::function<bool()> confirmed;
  // How a refused input is pointed out (ShowBubbleAtPoint 10 pixels right of
  // the control's left edge at its top by default); tests record it.
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;
  // Opens the reasons editor (modal "Reklamationsgründe" by default).
  std::function<void()> editReasons;

  void done(int result) override;

  QComboBox* ab_mitarbeiter = nullptr;
  dataset::DBDateEdit* datum = nullptr;
  dataset::DBComboBox* produkt = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QMenu* addreg = nullptr;
  QPushButton* rek_add = nullptr;          // "&Hinzufügen"
  QPushButton* rek_del = nullptr;          // "Aus Liste &entfernen"
  QPushButton* btn_editreasons = nullptr;  // "&Reklamationsgründe bearbeiten..."
  database::tvelmDirectDBMRU* Ergebnisfld = nullptr;
  dataset::DBMemo* vermerk = nullptr;
  QPushButton* btn_ok = nullptr;      // "Weiter"
  QPushButton* btn_cancel = nullptr;  // "Zurück"

 public Q_SLOTS:
  void rek_addClick();
  void rek_delClick();
  void btn_editreasonsClick();
  void btn_okClick();
  void btn_cancelClick();
  void reasonChosen(QAction* item);

 private:
  void FormCreate();
  void buildLayout();
  void fillUsers();
  void fillProducts();
  void applyRights();
  int complaintId() const;
  // After a refresh the row is put into edit again, when it still exists.
  void resumeEditing();
  void updateReasonButtons();

  ComplaintDialogContext context_;
  std::unique_ptr<dataset::DataSource> source_;
  std::unique_ptr<database::TIBData> strings_;  // the result list's entries
  std::unique_ptr<database::TvmSystemRights> formRights_;
  bool asked_ = false;  // the revert question was answered Yes
};

}  // namespace velmora::contacts
