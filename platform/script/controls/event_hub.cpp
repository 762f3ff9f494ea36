#include "platform/script/controls/event_hub.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace velmora::script::controls {

namespace {

const char* const kHubName = "velmoraScriptEvents";

}  // namespace

EventHub::EventHub(QWidget* widget) : QObject(widget) {
  setObjectName(QString::fromLatin1(kHubName));
  widget->installEventFilter(this);
  connectSignals();
}

void EventHub::connectSignals() {
  QWidget* w = widget();
  const auto firing = [this](const char* event) { return [this, event] { fire(QString::fromLatin1(event)); }; };
  ownClick_ = w->property(kOwnClickProperty).toBool();
  if (ownClick_) return;
  if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) fire(QString::fromLatin1(kOnClick));
    });
    ownClick_ = true;
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    // A check box's OnClick also fires when the program sets Checked.
    if (button->isCheckable())
      connect(button, &QAbstractButton::toggled, this, firing(kOnClick));
    else
      connect(button, &QAbstractButton::clicked, this, firing(kOnClick));
    ownClick_ = true;
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    connect(edit, &QLineEdit::textChanged, this, firing(kOnChange));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    connect(plain, &QPlainTextEdit::textChanged, this, firing(kOnChange));
  } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
    connect(rich, &QTextEdit::textChanged, this, firing(kOnChange));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    connect(combo, &QComboBox::currentIndexChanged, this, firing(kOnChange));
    if (combo->lineEdit()) connect(combo->lineEdit(), &QLineEdit::textEdited, this, firing(kOnChange));
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    connect(list, &QListWidget::currentRowChanged, this, firing(kOnClick));
    ownClick_ = true;
  }
}

EventHub& EventHub::of(QWidget* widget) {
  if (EventHub* hub = find(widget)) return *hub;
  return *new EventHub(widget);
}

EventHub* EventHub::find(const QWidget* widget) {
  return widget ? widget->findChild<EventHub*>(QString::fromLatin1(kHubName), Qt::FindDirectChildrenOnly) : nullptr;
}

void EventHub::setHandler(const QString& event, ScriptCallback handler) {
  const QString key = event.toLower();
  if (!handler.isValid()) {
    handlers_.remove(key);
    return;
  }
  handlers_.insert(key, std::move(handler));
  if (key == QLatin1String(kOnDblClick) || (key == QLatin1String(kOnClick) && !ownClick_)) watchMouse();
}

QString EventHub::handlerName(const QString& event) const { return handlers_.value(event.toLower()).routineName(); }

bool EventHub::hasHandler(const QString& event) const { return handlers_.contains(event.toLower()); }

void EventHub::fire(const QString& event) {
  if (silenced_ > 0) return;
  const auto it = handlers_.constFind(event.toLower());
  if (it == handlers_.cend()) return;
  const ScriptCallback handler = *it;  // the handler may replace itself
  QWidget* sender = widget();
  DispatchScope dispatch(sender);
  handler({Value(sender)});
}

void EventHub::watchMouse() {
  if (watchingMouse_) return;
  watchingMouse_ = true;
  // Lists and memos get their mouse events on the viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget())) area->viewport()->installEventFilter(this);
}

bool EventHub::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      if (watched == widget()) fire(QString::fromLatin1(kOnEnter));
      break;
    case QEvent::FocusOut:
      if (watched == widget()) fire(QString::fromLatin1(kOnExit));
      break;
    case QEvent::MouseButtonDblClick: fire(QString::fromLatin1(kOnDblClick)); break;
    case QEvent::MouseButtonPress: pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton; break;
    case QEvent::MouseButtonRelease: {
      const bool click = pressed_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      pressed_ = false;
      auto* target = static_cast<QWidget*>(watched);
      if (click && !ownClick_ && target->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        fire(QString::fromLatin1(kOnClick));
      break;
    }
    default: break;
  }
  return false;
}

EventHub::Silence::Silence(QWidget* widget) : hub_(&EventHub::of(widget)) { ++hub_->silenced_; }

EventHub::Silence::~Silence() {
  if (hub_) --hub_->silenced_;
}

}  // namespace velmora::script::controls
