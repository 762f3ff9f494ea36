#pragma once

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include <optional>

class QCalendarWidget;
class QToolButton;

// The input controls of data fields that the toolkit has no ready match
// for: a date picker that can be empty, an amount edit, a multiple-choice
// box and a note of limited length. Each reports changes by the user with
// userChanged; filling them from the program reports nothing.
namespace velmora::desk {

// A date (day.month.four-digit year) typed or picked from a calendar with
// week numbers ("KW"), or empty. Backspace is ignored; Delete empties it.
// Clicking the calendar button counts as a change.
class TPlannerDatePicker : public QWidget {
  Q_OBJECT

 public:
  explicit TPlannerDatePicker(QWidget* parent = nullptr);

  // "dd.MM.yyyy", or empty.
  QString text() const;
  std::optional<QDate> date() const;
  void setDate(const QDate& date);
  void clear();
  QLineEdit* edit() const { return edit_; }
  QToolButton* button() const { return button_; }
  QCalendarWidget* calendar() const { return calendar_; }

 Q_SIGNALS:
  void userChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showCalendar();
  void picked(const QDate& date);
  void typed();

  QLineEdit* edit_;
  QToolButton* button_;
  QCalendarWidget* calendar_;
  std::optional<QDate> date_;
};

// An amount: digits with one decimal separator ("," or ".") and a sign.
class TCalcEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TCalcEdit(QWidget* parent = nullptr);

 Q_SIGNALS:
  void userChanged();
};

// A drop-down list whose entries are checked and unchecked one by one; it
// shows the checked entries joined by ",".
class TCheckComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TCheckComboBox(QWidget* parent = nullptr);

  void setEntries(const QStringList& entries);
  QStringList entries() const;
  // Checks exactly the entries named.
  void setChecked(const QStringList& names);
  QStringList checkedEntries() const;
  void toggle(int row);

 Q_SIGNALS:
  void userChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A multi-line note that takes at most MaxLength characters.
class TNoteMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TNoteMemo(int maxLength, QWidget* parent = nullptr);

  int maxLength() const { return maxLength_; }
  QStringList lines() const;
  void setLines(const QStringList& lines);

 Q_SIGNALS:
  void userChanged();

 private:
  void limit();

  int maxLength_;
  bool filling_ = false;
  QString lastText_;
};

}  // namespace velmora::desk
