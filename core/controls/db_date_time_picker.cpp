#include "core/controls/db_date_time_picker.h"

#include "core/controls/field_data_source.h"
#include "core/log/exception_message.h"
#include "platform/ui/message_service.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace velmora::core {

namespace {

bool isClipboardEdit(const QKeyEvent* event) {
  return event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Undo);
}

}  // namespace

TDBDateTimePicker::TDBDateTimePicker(QWidget* parent) : QDateTimeEdit(parent) {
  setKind(dtkDate);
  connect(this, &QDateTimeEdit::dateTimeChanged, this, &TDBDateTimePicker::userChanged);
}

void TDBDateTimePicker::setDataSource(FieldDataSource* source) {
  source_ = source;
  DataChange();
}

void TDBDateTimePicker::setDataField(const QString& field) {
  field_ = field;
  DataChange();
}

void TDBDateTimePicker::setKind(TDateTimeKind kind) {
  kind_ = kind;
  setDisplayFormat(kind == dtkDate ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("HH:mm:ss"));
  setCalendarPopup(kind == dtkDate);
  DataChange();
}

bool TDBDateTimePicker::bound() const { return source_ != nullptr && source_->hasField(field_); }

void TDBDateTimePicker::DataChange() {
  const QVariant value = bound() ? source_->fieldValue(field_) : QVariant();
  showing_ = true;
  if (kind_ == dtkDate) {
    const QDateTime shown = value.isNull() ? QDateTime(QDate::currentDate(), QTime(0, 0)) : value.toDateTime();
    setDateTime(shown);
  } else {
    setTime(value.isNull() ? QTime::currentTime() : value.toTime());
  }
  showing_ = false;
  modified_ = false;
}

void TDBDateTimePicker::UpdateData() {
  if (!modified_ || !bound()) return;
  source_->setFieldValue(field_, kind_ == dtkDate ? QVariant(dateTime()) : QVariant(time()));
  modified_ = false;
}

void TDBDateTimePicker::userChanged() {
  if (showing_ || !bound()) return;
  if (!source_->edit()) {
    DataChange();
    return;
  }
  modified_ = true;
}

// Moving to another control writes the value; a value the record refuses
// keeps the user in the control. Switching windows or opening the calendar
// or a menu is no leaving.
void TDBDateTimePicker::focusOutEvent(QFocusEvent* event) {
  QDateTimeEdit::focusOutEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  try {
    UpdateData();
  } catch (const std::exception& e) {
    setFocus();
    ui::messageBox(ui::MessageKind::Error, QString(), exceptionMessage(e), ui::Button::Ok);
  }
}

void TDBDateTimePicker::keyPressEvent(QKeyEvent* event) {
  if (isClipboardEdit(event) && !isReadOnly() && bound()) source_->edit();
  QDateTimeEdit::keyPressEvent(event);
}

}  // namespace velmora::core
