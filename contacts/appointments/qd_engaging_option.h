#pragma once

#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace velmora::contacts {

class TEngagingManaging;

// "Terminansicht": one day, a period, a month or a year for the
// appointment list. "Okay" checks the fields and shows the choice.
class Tqd_engaging_option : public QDialog {
  Q_OBJECT

 public:
  Tqd_engaging_option(TEngagingManaging& manager, QWidget* parent = nullptr);

  QRadioButton *rb_day, *rb_range, *rb_month, *rb_year;
  QCalendarWidget* calendar;
  QDateEdit *date_from, *date_to;
  QComboBox *cb_month, *cb_month_year, *cb_year;
  QPushButton *btn_ok, *btn_cancel;

  // The years the year lists offer: some around today's.
  static QStringList offeredYears(int currentYear);

 public Q_SLOTS:
  void ChoiceChanged();
  void OkBtnClick();

 private:
  void FormCreate();
  TEngagingManaging& manager_;
};

// Opens the dialog modally; true when closed with "Okay".
bool ShowAppointmentViewOptions(TEngagingManaging& manager, QWidget* parent);

}  // namespace velmora::contacts
