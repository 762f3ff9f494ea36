#include "desk/datafields/field_controls.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextCharFormat>
#include <QToolButton>

namespace velmora::desk {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

std::optional<QDate> typedDate(const QString& text) {
  for (const char* format : {"d.M.yyyy", "d.M.yy"}) {
    QDate date = QDate::fromString(text.trimmed(), QLatin1String(format));
    if (!date.isValid()) continue;
    if (date.year() < 1950) date = date.addYears(100);
    return date;
  }
  return std::nullopt;
}

}  // namespace

// ---- date picker ---------------------------------------------------------------------

TPlannerDatePicker::TPlannerDatePicker(QWidget* parent) : QWidget(parent) {
  edit_ = new QLineEdit(this);
  edit_->setPlaceholderText(QString());
  edit_->installEventFilter(this);
  edit_->setStyleSheet(QStringLiteral("background: white"));
  button_ = new QToolButton(this);
  button_->setText(QStringLiteral("…"));
  button_->setFocusPolicy(Qt::NoFocus);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  row->addWidget(edit_, 1);
  row->addWidget(button_);

  calendar_ = new QCalendarWidget(this);
  calendar_->setWindowFlags(Qt::Popup);
  calendar_->setFirstDayOfWeek(Qt::Monday);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  calendar_->setGridVisible(false);
  calendar_->setFixedWidth(200);
  // Calendar colour, weekend days grey, today marked.
  calendar_->setStyleSheet(QStringLiteral("QCalendarWidget QAbstractItemView { background: #B0C1FF; }"));
  QTextCharFormat weekend;
  weekend.setForeground(Qt::gray);
  calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
  calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
  QTextCharFormat today;
  today.setFontWeight(QFont::Bold);
  calendar_->setDateTextFormat(QDate::currentDate(), today);
  calendar_->setToolTip(QStringLiteral("KW"));

  connect(button_, &QToolButton::clicked, this, &TPlannerDatePicker::showCalendar);
  connect(calendar_, &QCalendarWidget::clicked, this, &TPlannerDatePicker::picked);
  connect(edit_, &QLineEdit::editingFinished, this, &TPlannerDatePicker::typed);
  setFocusProxy(edit_);
}

QString TPlannerDatePicker::text() const { return date_ ? date_->toString(kDateFormat) : QString(); }

std::optional<QDate> TPlannerDatePicker::date() const { return date_; }

void TPlannerDatePicker::setDate(const QDate& date) {
  date_ = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
  if (edit_->text() != text()) edit_->setText(text());
}

void TPlannerDatePicker::clear() {
  date_.reset();
  if (!edit_->text().isEmpty()) edit_->clear();
}

void TPlannerDatePicker::showCalendar() {
  Q_EMIT userChanged();
  calendar_->setSelectedDate(date_.value_or(QDate::currentDate()));
  calendar_->move(mapToGlobal(QPoint(0, height())));
  calendar_->show();
}

void TPlannerDatePicker::picked(const QDate& date) {
  calendar_->hide();
  setDate(date);
  Q_EMIT userChanged();
}

// A typed text that is no date gives the date back that was there.
void TPlannerDatePicker::typed() {
  const QString typedText = edit_->text();
  if (typedText == text()) return;
  if (typedText.trimmed().isEmpty()) {
    clear();
    Q_EMIT userChanged();
    return;
  }
  const std::optional<QDate> date = typedDate(typedText);
  if (!date) {
    edit_->setText(text());
    return;
  }
  setDate(*date);
  Q_EMIT userChanged();
}

bool TPlannerDatePicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Backspace) return true;
    if (key == Qt::Key_Delete && !edit_->isReadOnly()) {
      clear();
      Q_EMIT userChanged();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- amount --------------------------------------------------------------------------

TCalcEdit::TCalcEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*([.,]\\d*)?")), this));
  connect(this, &QLineEdit::textEdited, this, &TCalcEdit::userChanged);
}

// ---- multiple choice -----------------------------------------------------------------

TCheckComboBox::TCheckComboBox(QWidget* parent) : QComboBox(parent) {
  setModel(new QStandardItemModel(this));
  view()->viewport()->installEventFilter(this);
}

void TCheckComboBox::setEntries(const QStringList& entries) {
  auto* items = static_cast<QStandardItemModel*>(model());
  items->clear();
  for (const QString& entry : entries) {
    auto* item = new QStandardItem(entry);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    items->appendRow(item);
  }
  setCurrentIndex(-1);
  update();
}

QStringList TCheckComboBox::entries() const {
  QStringList result;
  for (int i = 0; i < count(); ++i) result.append(itemText(i));
  return result;
}

// Only entries whose mark changes are touched, and the box is painted again
// only then: the card sets the marks at every move.
void TCheckComboBox::setChecked(const QStringList& names) {
  auto* items = static_cast<QStandardItemModel*>(model());
  bool changed = false;
  for (int i = 0; i < items->rowCount(); ++i) {
    QStandardItem* item = items->item(i);
    const int state = names.contains(item->text()) ? Qt::Checked : Qt::Unchecked;
    if (item->data(Qt::CheckStateRole).toInt() == state) continue;
    item->setData(state, Qt::CheckStateRole);
    changed = true;
  }
  if (changed) update();
}

QStringList TCheckComboBox::checkedEntries() const {
  const auto* items = static_cast<const QStandardItemModel*>(model());
  QStringList result;
  for (int i = 0; i < items->rowCount(); ++i)
    if (items->item(i)->data(Qt::CheckStateRole).toInt() == Qt::Checked) result.append(items->item(i)->text());
  return result;
}

void TCheckComboBox::toggle(int row) {
  auto* items = static_cast<QStandardItemModel*>(model());
  if (row < 0 || row >= items->rowCount()) return;
  QStandardItem* item = items->item(row);
  const bool checked = item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
  item->setData(checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  update();
  Q_EMIT userChanged();
}

// A click in the open list checks or unchecks the entry and keeps it open.
bool TCheckComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
    toggle(view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row());
    return true;
  }
  return QComboBox::eventFilter(watched, event);
}

void TCheckComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText = checkedEntries().join(QLatin1Char(','));
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// ---- note ----------------------------------------------------------------------------

TNoteMemo::TNoteMemo(int maxLength, QWidget* parent) : QPlainTextEdit(parent), maxLength_(maxLength) {
  // A character beyond the limit is taken back at once: no change then.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    limit();
    const QString now = toPlainText();
    if (now == lastText_) return;
    lastText_ = now;
    if (!filling_) Q_EMIT userChanged();
  });
}

QStringList TNoteMemo::lines() const {
  const QString text = toPlainText();
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TNoteMemo::setLines(const QStringList& lines) {
  const QString text = lines.join(QLatin1Char('\n'));
  if (text == toPlainText()) return;
  filling_ = true;
  setPlainText(text);
  filling_ = false;
}

void TNoteMemo::limit() {
  const QString text = toPlainText();
  if (text.size() <= maxLength_) return;
  const bool wasFilling = filling_;
  filling_ = true;
  setPlainText(text.left(maxLength_));
  moveCursor(QTextCursor::End);
  filling_ = wasFilling;
}

}  // namespace velmora::desk
