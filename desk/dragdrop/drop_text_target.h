#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// A text drop target: while registered on a control it takes text dropped
// onto the control (text/plain of a drag from this or another program) and
// hands it to OnDrop instead of the control's own drop handling. Accepts
// tells whether a drop is welcome at the moment; a refused drag is shown as
// refused and its drop is swallowed, so the control changes nothing.
//
// The control may go before the target: the target then counts as
// unregistered.
namespace velmora::desk {

class TDropTextTarget : public QObject {
  Q_OBJECT

 public:
  explicit TDropTextTarget(const QString& name, QObject* parent = nullptr);
  ~TDropTextTarget() override;

  std::function<bool()> Accepts;
  std::function<void(const QString& text)> OnDrop;

  // Registers on the control (and on the text field of an editable combo
  // box, where drops arrive); an earlier registration ends first.
  void Register(QWidget* control);
  void Unregister();
  bool registered() const { return !control_.isNull(); }
  QWidget* control() const { return control_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool welcome() const;

  QPointer<QWidget> control_;
  QPointer<QWidget> textField_;
};

}  // namespace velmora::desk
