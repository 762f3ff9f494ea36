#pragma once

#include "platform/script/callback.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// The script handlers of one control's events (OnClick, OnChange,
// OnDblClick, OnEnter, OnExit). The hub is a child of its control; it hears
// the control's signals and, for mouse and focus events, its event stream,
// and calls the script routine with the control as Sender.
namespace velmora::script::controls {

class EventHub : public QObject {
  Q_OBJECT

 public:
  // The hub of the widget, made on first use.
  static EventHub& of(QWidget* widget);
  // The hub when the widget has one.
  static EventHub* find(const QWidget* widget);

  // Sets (or, with an invalid callback, removes) the handler of an event.
  void setHandler(const QString& event, ScriptCallback handler);
  QString handlerName(const QString& event) const;
  bool hasHandler(const QString& event) const;

  // Calls the handler of the event with the control as Sender, unless the
  // control is being changed by the script itself (silenced).
  void fire(const QString& event);

  // While a Silence lives, the control's change events do not reach the
  // script (a script setting ItemIndex does not fire OnClick, as in the VCL).
  class Silence {
   public:
    explicit Silence(QWidget* widget);
    ~Silence();
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

   private:
    QPointer<EventHub> hub_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit EventHub(QWidget* widget);
  QWidget* widget() const { return static_cast<QWidget*>(parent()); }
  // Hears the signals of the widget's kind: a button's click, an edit's
  // change, a list's new current row, ...
  void connectSignals();
  void watchMouse();

  QHash<QString, ScriptCallback> handlers_;  // by lower-case event name
  bool pressed_ = false;
  int silenced_ = 0;
  bool watchingMouse_ = false;
  bool ownClick_ = false;  // clicks come from a signal, not from the mouse events
};

// A widget that fires OnClick itself (a button that also closes its form,
// a radio group) sets this property to true before its hub is made.
inline constexpr const char* kOwnClickProperty = "velmoraOwnClick";

// Event names as scripts write them; compare lower case.
inline constexpr const char* kOnClick = "onclick";
inline constexpr const char* kOnChange = "onchange";
inline constexpr const char* kOnDblClick = "ondblclick";
inline constexpr const char* kOnEnter = "onenter";
inline constexpr const char* kOnExit = "onexit";

}  // namespace velmora::script::controls
