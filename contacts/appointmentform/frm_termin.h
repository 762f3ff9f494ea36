#pragma once

#include "contacts/appointmentform/appointment_form_context.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;

namespace velmora::database {
class TvmSystemRights;
}

namespace velmora::contacts {

class TimeInput;

// "Termine für Adressprofil": the appointments of the main window's current
// address. The list page ("Liste") shows them in a grid with the note as a
// preview line; the edit page ("Vorgabe") makes or changes one: kind, date
// and time or a to-do without time, subject, note, owner and contact person.
class Tfrm_termin : public QDialog {
  Q_OBJECT

 public:
  enum Page { ListPage = 0, EditPage = 1 };
  // Grid columns.
  enum Column { ColKind, ColDate, ColTime, ColSubject, ColPerson, ColOwner, ColumnCount };

  explicit Tfrm_termin(AppointmentFormContext context, QWidget* parent = nullptr);
  ~Tfrm_termin() override;

  // The pictures of the user's own appointment symbols (0 to 6 on the kind
  // buttons with the option "UseOwnSymbols"; by ART in the list). The
  // standard pictures until the main window gives its own.
  void setSymbolImages(const QList<QIcon>& images);

  // The owner combo: every user. The person combo: the address's contact
  // persons, each with its AP_ID.
  void FillWorkerList();
  void FillContactPersonList();
  // The phone and e-mail of the person chosen in trm_ap2.
  void ShowContactPersonInfo();
  // Selects a contact person in trm_ap2 and writes AP of the edited row.
  void selectContactPerson(int apId);

  // "Neu...": a new appointment row on the edit page.
  void new_terminClick();
  // "Ändern / Anzeigen...": the list's current appointment on the edit page.
  void SpeedButton16Click();
  // "Weiter": checks and saves; false when nothing was saved.
  bool btn_napClick();
  // "Zurück": asks, then cancels the edit; true when reverted.
  bool RevertEdit();
  // "Löschen" / "Erledigt": asks, naming the subject, then deletes the
  // list's current appointment.
  void SpeedButton2Click();
  // "Zu Outlook kopieren": the edited appointment into the calendar.
  void Button1Click();

  // The address's appointments into the grid (SQL_TERMIN reopened).
  void LoadAppointments();
  // The appointment selected in the grid; -1 without rows.
  int currentTerminId() const;
  bool selectAppointment(int terminId);

  Page currentPage() const;
  bool editing() const;
  // The kind chosen on the edit page; -1 while none is.
  int chosenKind() const { return art_; }

  // How a refused input is pointed out: the hint bubble beside the control
  // by default; tests record it.
  std::function<void(const QWidget& control, const QString& title, const QString& text)> showBubble;

  // Controls (names as the form's own, for the rights and the scripts).
  QTreeWidget* trm_grid;
  QPushButton* new_termin;     // "Neu..."
  QPushButton* SpeedButton16;  // "Ändern / Anzeigen..."
  QPushButton* SpeedButton2;   // "Löschen" / "Erledigt"
  QPushButton* btn_print;      // "Termindetails drucken..."
  QPushButton* btn_customize;  // "Customize..."
  QPushButton* btn_close;      // "Schließen"
  QToolButton* btn_phone;      // kind buttons
  QToolButton* btn_outside;
  QToolButton* btn_office;
  QToolButton* btn_task;
  QToolButton* btn_own1;
  QToolButton* btn_own2;
  QToolButton* btn_own3;
  QCheckBox* chk_usetime;  // "Uhrzeit"
  QDateEdit* trm_datum;
  QLabel* lbl_weekday;
  QDateEdit* trm_enddate;
  QLabel* lbl_endweekday;
  TimeInput* trm_time;
  TimeInput* trm_endtime;
  QLineEdit* trm_betreff;
  QTextEdit* trm_note;
  QComboBox* trm_worker;
  QComboBox* trm_ap2;
  QLabel* lbl_apinfo;
  QPushButton* btn_new_ap;  // "Neuer Ansprechpartner..."
  QLabel* lbl_changed;      // "Geändert von ... am ... um ..."
  QPushButton* Button1;     // "Zu Outlook kopieren"
  QPushButton* btn_nap;     // "Weiter"
  QPushButton* btn_cancel;  // "Zurück"

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void buildLayout();
  void buildRights();
  void wire();
  void showPage(Page page);
  void enableListButtons();
  void showOwnKindButtons();
  void setButtonPictures();
  void kindClicked(int kind);
  void pressKindButton(int art);
  void useTimeToggled(bool on);
  void startTimeEdited();
  void startDateChanged();
  void endDateChanged();
  void EditAppointment();
  bool checkInput();
  void cancelEdit();
  void fireScript(const char* event) const;
  int currentAdressId() const;
  int currentUser() const;
  QDateTime now() const;
  bool ownSymbols() const;
  bool appProtocol() const;
  QString userName(int userId) const;

  AppointmentFormContext context_;
  std::unique_ptr<database::TvmSystemRights> formRights_;
  QList<QIcon> standardPictures_;
  QList<QIcon> symbolImages_;
  QStackedWidget* pages_;
  QButtonGroup* kinds_;
  int art_ = -1;           // the kind of the edited row; -1: not chosen
  int ownerAtStart_ = -1;  // INHABER when the edit began
  bool isNew_ = false;
  bool closing_ = false;
};

}  // namespace velmora::contacts
