#pragma once

#include "contacts/contactform/contact_form_context.h"
#include "contacts/processmenu/process_action.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QFileSystemWatcher;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QTextDocument;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora::dataset {
class DataSource;
class DBDateEdit;
}  // namespace velmora::dataset
namespace velmora::database {
class tvelmDirectDBMRU;
class TvmSystemRights;
}  // namespace velmora::database

namespace velmora::contacts {

class TvmProcessMenue;

// "Kontakte": the contact history of the main window's current address.
// The list page shows the contacts with a preview of the body; the edit
// page records or changes one contact (kind, reason, date, user, person,
// body, follow-up action, documents). Shown modally; a saved new contact
// closes it with ResultNewContact so that the opener runs the chosen action.
class Tfrm_kontakt : public QDialog {
  Q_OBJECT

 public:
  static constexpr int ResultNewContact = 4;  // mrRetry
  enum Page { ListPage = 0, EditPage = 1, ZoomPage = 2 };

  explicit Tfrm_kontakt(ContactFormContext context, QWidget* parent = nullptr);
  ~Tfrm_kontakt() override;

  // Each time the form is opened: rights, view settings, lists, process menu.
  void PrepareForm();
  // The contacts of the current address into the grid (KONTAKT reopened).
  void LoadContacts();

  // "Neu...": a posted row for the new contact, in edit on the edit page.
  void btn_napClick();
  // "Ändern / Anzeigen...": the current contact on the edit page.
  void SpeedButton16Click();
  // "Weiter": checks and saves; false when nothing was saved.
  bool saveClick();
  // "Zurück": asks, then undoes the edit (a new contact is removed with its
  // documents). True when reverted.
  bool RevertEdit();
  // "Löschen": asks, then deletes the current contact with its documents,
  // orders or complaint.
  void DeleteKontakt();

  // The documents of the edited contact.
  void Button1Click();      // "Hinzufügen..."
  void btn_docopenClick();  // "Anzeigen"
  void btn_docdelClick();   // "Löschen"
  void Button2Click();      // "Aktualisieren"
  void ShowAddressDocuments(bool on);

  // "In Word öffnen...": the body goes to the word processor as an RTF file;
  // whenever the user saves it there, the saved text comes back into the
  // contact (into the editor while the contact is being edited).
  void btn_wordopenClick();
  // The file the body was last handed to the word processor in.
  const QString& wordFile() const { return wordFile_; }

  // The person line under the person field.
  void ShowContactPersonInfo();

  // Zoom of the page preview: 50, 75, 100 and back.
  int zoom() const { return zoom_; }
  void cycleZoom();
  void setPageView(bool pageView);
  bool pageView() const { return pageView_; }
  // Prints the current body with the print dialog.
  void printBody();

  void LoadViewSettings();
  void SaveViewSettings() const;

  // The contact selected in the grid moves KONTAKT there.
  void selectContact(int kontaktId);

  Page currentPage() const;
  bool editingNewContact() const { return isNew_; }
  int editedContactId() const { return kontaktId_; }
  const TProcessAction& lastAction() const;

  // How a refused input is pointed out: the hint bubble beside the control
  // by default; tests record it.
  std::function<void(const QWidget& control, const QString& title, const QString& text)> showBubble;

  // Controls (names as the form's own, for the rights and the scripts).
  QTreeWidget* cxGrid1;
  QTextBrowser* kontakt_view;
  QPrintPreviewWidget* kontakt_pages;
  QStackedWidget* previews;
  QPushButton* btn_nap;
  QPushButton* SpeedButton16;
  QPushButton* btn_kdel;
  QPushButton* btn_kprint;
  QPushButton* btn_close;
  QPushButton* btn_pageview;  // "Seitenansicht"
  QPushButton* btn_textview;  // "Textansicht"
  QCheckBox* chk_showdocs;
  QCheckBox* chk_autodoc;
  QCheckBox* chk_autosize;
  QCheckBox* chk_vertical;
  database::tvelmDirectDBMRU* konaktart;
  database::tvelmDirectDBMRU* k_grund;
  dataset::DBDateEdit* kontakt_datum;
  QComboBox* cb_user;
  QComboBox* cb_person;
  QPushButton* btn_person;
  QLabel* lbl_personinfo;
  QTextEdit* kontakt_edit;
  QPushButton* btn_process;
  QTabWidget* edit_tabs;
  QTreeWidget* doc_list;
  QPushButton* Button1;       // "Hinzufügen..."
  QPushButton* btn_docopen;   // "Anzeigen"
  QPushButton* btn_docdel;    // "Löschen"
  QPushButton* Button2;       // "Aktualisieren"
  QPushButton* btn_save;      // "Weiter"
  QPushButton* btn_revert;    // "Zurück"
  QPushButton* btn_wordopen;  // "In Word öffnen..."

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void buildLayout();
  void buildRights();
  void personButtonClick();
  bool currentAddressIsCompany() const;
  void wordFileSaved(const QString& path);
  void showPage(Page page);
  void fillUsers(int selectedUser);
  void fillPersons(int selectedApId);
  void listDocuments();
  void updateDocumentButtons();
  void showBody();
  void refreshPreview();
  void showPagesFromTheTop();
  void enableListButtons();
  void fireScript(const char* event) const;
  bool postKontakt();
  void cancelKontakt();
  int currentAdressId() const;
  QString workstationValue(const char* name) const;
  void setWorkstationValue(const char* name, const QString& value) const;

  ContactFormContext context_;
  std::unique_ptr<dataset::DataSource> source_;
  std::unique_ptr<database::TvmSystemRights> formRights_;
  std::unique_ptr<TvmProcessMenue> process_;
  std::unique_ptr<QTextDocument> preview_;
  std::unique_ptr<QPrinter> previewPrinter_;  // the page view's pages, at screen resolution
  QStackedWidget* pages_;
  QSplitter* splitter_;
  QFileSystemWatcher* wordWatcher_;
  QString wordFile_;
  int wordContactId_ = -1;
  int kontaktId_ = -1;
  bool isNew_ = false;
  int zoom_ = 75;
  bool pageView_ = true;
  bool closing_ = false;
};

}  // namespace velmora::contacts
