#pragma once

#include <QLineEdit>
#include <QTime>

namespace velmora::contacts {

// A time typed as text in the 24-hour ("14:30") or 12-hour ("2:30 PM")
// form. Unlike a spin box it can be left empty, which the appointment form
// must tell apart from midnight.
class TimeInput : public QLineEdit {
  Q_OBJECT

 public:
  explicit TimeInput(QWidget* parent = nullptr);

  void setTwelveHour(bool on);
  bool twelveHour() const { return twelveHour_; }
  // The typed time; invalid when the text is empty or not a time.
  QTime time() const;
  // Shows the time in the editor's form; an invalid time empties it.
  void setTime(const QTime& time);

 Q_SIGNALS:
  // The user changed the text (not setTime).
  void timeEdited();

 private:
  bool twelveHour_ = false;
};

}  // namespace velmora::contacts
