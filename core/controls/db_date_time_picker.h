#pragma once

#include <QDateTimeEdit>
#include <QString>

namespace velmora::core {

class FieldDataSource;

enum TDateTimeKind { dtkDate, dtkTime };

// The date-time picker bound to a field of a data source. The date kind
// shows and writes the field's date and time, the time kind its time of
// day; without a field (or with an empty one) it shows the current date or
// time. A change by the user puts the dataset into edit mode and marks the
// value modified; leaving the control writes a modified value to the record.
class TDBDateTimePicker : public QDateTimeEdit {
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
  Q_PROPERTY(int Kind READ kindValue WRITE setKindValue)

 public:
  explicit TDBDateTimePicker(QWidget* parent = nullptr);

  // Not owned; nullptr unbinds.
  FieldDataSource* DataSource() const { return source_; }
  void setDataSource(FieldDataSource* source);
  QString DataField() const { return field_; }
  void setDataField(const QString& field);
  bool ReadOnly() const { return isReadOnly(); }
  void setReadOnly(bool readOnly) { QDateTimeEdit::setReadOnly(readOnly); }
  TDateTimeKind Kind() const { return kind_; }
  void setKind(TDateTimeKind kind);

  // True while the shown value differs from the field's.
  bool modified() const { return modified_; }

 public Q_SLOTS:
  // The field or the record changed: show the field's value.
  void DataChange();
  // The record collects its values: a modified value goes to the field
  // (raises when the field refuses it).
  void UpdateData();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int kindValue() const { return kind_; }
  void setKindValue(int kind) { setKind(static_cast<TDateTimeKind>(kind)); }
  bool bound() const;
  void userChanged();

  FieldDataSource* source_ = nullptr;
  QString field_;
  TDateTimeKind kind_ = dtkDate;
  bool modified_ = false;
  bool showing_ = false;
};

}  // namespace velmora::core
