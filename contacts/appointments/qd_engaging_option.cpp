/*
 * Builds the dialog that picks the period of the appointment list and hands the pick to the
 * manager. The constructor creates and connects the widgets and ends with FormCreate, which sets
 * the starting choice; from then on a toggled radio button runs ChoiceChanged, which enables the
 * fields of the checked choice and disables the others. OkBtnClick checks the years and the date
 * order, passes the chosen period to the manager, shows it and closes the dialog. A failed check
 * leaves the dialog open and the manager as it was.
 */
#include "contacts/appointments/qd_engaging_option.h"

#include "contacts/appointments/engaging_managing.h"
#include "core/dates/date_tools.h"
#include "core/log/velmconsole.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace velmora::contacts {

namespace {

// Both bounds are inclusive and shared by the validator, yearOf and offeredYears, so a year the
// list offers is also one that "Okay" accepts.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2999;
constexpr int kYearsAround = 5;

// The order matters: OkBtnClick takes the list index plus one as the month number.
const char* const kMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// The list is only a suggestion. The box is editable, so a year outside it, such as 2150, can be
// typed.
QComboBox* yearField(QWidget* parent, int currentYear) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->addItems(Tqd_engaging_option::offeredYears(currentYear));
  // The validator lets unfinished input such as an empty field or "20" stand, which is why yearOf
  // checks the text again.
  box->lineEdit()->setValidator(new QIntValidator(kFirstYear, kLastYear, box));
  box->setCurrentText(QString::number(currentYear));
  return box;
}

// The year of a field; nothing when it is empty or no year of the range.
std::optional<int> yearOf(const QComboBox* box) {
  bool ok = false;
  const int year = box->currentText().trimmed().toInt(&ok);
  if (!ok || year < kFirstYear || year > kLastYear) return std::nullopt;
  return year;
}

QDateEdit* dateField(QWidget* parent, const QDate& date) {
  auto* edit = new QDateEdit(date, parent);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  return edit;
}

}  // namespace

QStringList Tqd_engaging_option::offeredYears(int currentYear) {
  QStringList years;
  // The range is clipped, not shifted: 2026 gives 2021 to 2031, while 1902 gives only 1900 to
  // 1907.
  for (int year = currentYear - kYearsAround; year <= currentYear + kYearsAround; ++year)
    if (year >= kFirstYear && year <= kLastYear) years << QString::number(year);
  return years;
}

Tqd_engaging_option::Tqd_engaging_option(TEngagingManaging& manager, QWidget* parent)
    : QDialog(parent), manager_(manager) {
  setWindowTitle(ui::translate("Terminansicht"));
  const QDate today = QDate::currentDate();
  rb_day = new QRadioButton(ui::translate("Bestimmten Tag anzeigen"), this);
  rb_range = new QRadioButton(ui::translate("Zeitraum anzeigen"), this);
  rb_month = new QRadioButton(ui::translate("Monat anzeigen"), this);
  rb_year = new QRadioButton(ui::translate("Jahr anzeigen"), this);
  calendar = new QCalendarWidget(this);
  date_from = dateField(this, today);
  // The period starts as today to tomorrow, so the date order check passes until somebody changes
  // a date.
  date_to = dateField(this, core::MoveDate(today, 1));
  cb_month = new QComboBox(this);
  for (const char* month : kMonths) cb_month->addItem(ui::translate(month));
  cb_month_year = yearField(this, today.year());
  cb_year = yearField(this, today.year());
  btn_ok = new QPushButton(ui::translate("Okay"), this);
  btn_cancel = new QPushButton(ui::translate("Abbrechen"), this);

  auto* grid = new QGridLayout;
  grid->addWidget(rb_day, 0, 0);
  grid->addWidget(calendar, 1, 0, 1, 4);
  grid->addWidget(rb_range, 2, 0);
  grid->addWidget(new QLabel(ui::translate("Datum von"), this), 3, 0);
  grid->addWidget(date_from, 3, 1);
  grid->addWidget(new QLabel(ui::translate("Datum bis"), this), 3, 2);
  grid->addWidget(date_to, 3, 3);
  grid->addWidget(rb_month, 4, 0);
  grid->addWidget(cb_month, 5, 0, 1, 2);
  grid->addWidget(cb_month_year, 5, 2, 1, 2);
  grid->addWidget(rb_year, 6, 0);
  grid->addWidget(cb_year, 7, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_ok);
  buttons->addWidget(btn_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  // Changing the choice toggles two buttons and so runs the slot twice; it reads the state of the
  // buttons afresh, so the last run leaves the right fields enabled.
  for (QRadioButton* choice : {rb_day, rb_range, rb_month, rb_year})
    connect(choice, &QRadioButton::toggled, this, &Tqd_engaging_option::ChoiceChanged);
  connect(btn_ok, &QPushButton::clicked, this, &Tqd_engaging_option::OkBtnClick);
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Must stay last, because it uses the widgets and relies on the connections made above.
  FormCreate();
}

void Tqd_engaging_option::FormCreate() {
  try {
    rb_day->setChecked(true);
    cb_month->setCurrentIndex(0);
    calendar->setSelectedDate(QDate::currentDate());
    ChoiceChanged();
  } catch (const std::exception& e) {
    // A failure here is logged and the dialog still opens, with whatever was set before it.
    core::ConsoleLogException(e, QStringLiteral(" Tqd_engaging_option.FormCreate"));
  }
}

// Disabled fields keep their values, and OkBtnClick still checks them.
void Tqd_engaging_option::ChoiceChanged() {
  calendar->setEnabled(rb_day->isChecked());
  date_from->setEnabled(rb_range->isChecked());
  date_to->setEnabled(rb_range->isChecked());
  cb_month->setEnabled(rb_month->isChecked());
  cb_month_year->setEnabled(rb_month->isChecked());
  cb_year->setEnabled(rb_year->isChecked());
}

void Tqd_engaging_option::OkBtnClick() {
  // Both checks run whatever is chosen.
  const std::optional<int> monthYear = yearOf(cb_month_year);
  const std::optional<int> year = yearOf(cb_year);
  if (!monthYear || !year) {
    ui::messageDlg(ui::translate("Bitte geben Sie ein Jahr an."), ui::MessageKind::Information, ui::Button::Ok);
    return;
  }
  // Equal dates pass, so a period of a single day is allowed.
  if (date_to->date() < date_from->date()) {
    ui::messageDlg(ui::translate("Das Feld \"Datum von\" kann keinen größeren Wert als das Feld \"Datum bis\" "
                                 "enthalten."),
                   ui::MessageKind::Warning, ui::Button::Ok);
    return;
  }
  if (rb_day->isChecked()) {
    const QDate day = calendar->selectedDate();
    manager_.SetRange(day, day);
    manager_.ShowRange({day, day});
  } else if (rb_range->isChecked()) {
    manager_.SetRange(date_from->date(), date_to->date());
    manager_.ShowRange({date_from->date(), date_to->date()});
  } else if (rb_month->isChecked()) {
    // The index counts from 0, so February is 1 and becomes month 2. Month and year have to be set
    // before GetMonthRange, which takes no arguments and works from them; with 2024 it gives
    // 2024-02-01 to 2024-02-29.
    manager_.setMonth(cb_month->currentIndex() + 1);
    manager_.setYear(*monthYear);
    manager_.ShowRange(manager_.GetMonthRange());
  } else {
    // Only the year choice is left here, since FormCreate checks a button and the exclusive radio
    // buttons keep one checked.
    manager_.setYear(*year);
    manager_.ShowRange(manager_.GetYearRange());
  }
  accept();
}

// Each call builds a new dialog, so earlier entries are not remembered. The manager has already
// been given the new period when this returns true.
bool ShowAppointmentViewOptions(TEngagingManaging& manager, QWidget* parent) {
  Tqd_engaging_option dialog(manager, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora::contacts
