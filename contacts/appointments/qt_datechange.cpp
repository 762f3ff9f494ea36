/*
 * Builds the small dialog that asks for a new appointment date and returns the answer. The
 * constructor connects the "Morgen" button to the picker and then checks it, so the dialog opens
 * on tomorrow with the picker disabled. AskNewDate runs the dialog modally and reads the result
 * through chosenDate.
 */
#include "contacts/appointments/qt_datechange.h"

#include "core/dates/date_tools.h"
#include "platform/ui/translate.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::contacts {

Tqt_datechange::Tqt_datechange(QWidget* parent) : QDialog(parent) {
  setWindowTitle(ui::translate("Datum ändern"));
  auto* text = new QLabel(ui::translate("Hier kannst Du das Datum eines Termin oder mehrerer Termine schnell ändern. "
                                        "Gebe dazu ein neues Datum ein:"),
                          this);
  text->setWordWrap(true);
  rb_tom = new QRadioButton(ui::translate("Morgen"), this);
  rb_other = new QRadioButton(ui::translate("anderes Datum"), this);
  newdate = new QDateEdit(QDate::currentDate(), this);
  newdate->setCalendarPopup(true);
  newdate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  btn_ok = new QPushButton(ui::translate("Okay"), this);
  btn_cancel = new QPushButton(ui::translate("Abbrechen"), this);

  auto* other = new QHBoxLayout;
  other->addWidget(rb_other);
  other->addWidget(newdate);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_ok);
  buttons->addWidget(btn_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(rb_tom);
  layout->addLayout(other);
  layout->addLayout(buttons);

  connect(rb_tom, &QRadioButton::toggled, this, [this](bool tomorrow) { newdate->setEnabled(!tomorrow); });
  connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Checked only after the connection exists, so that the toggled signal disables the picker at
  // the start.
  rb_tom->setChecked(true);
}

// Tomorrow is worked out at the time of the call, and the picker's date is ignored while "Morgen"
// is checked.
QDate Tqt_datechange::chosenDate() const {
  return rb_tom->isChecked() ? core::MoveDate(QDate::currentDate(), 1) : newdate->date();
}

bool AskNewDate(QDate& NewDate, QWidget* parent) {
  Tqt_datechange dialog(parent);
  dialog.newdate->setDate(QDate::currentDate());
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Read after "Abbrechen" too, so the caller must look at the return value before using the date.
  NewDate = dialog.chosenDate();
  return ok;
}

}  // namespace velmora::contacts
