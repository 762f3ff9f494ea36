#pragma once

#include "platform/script/value.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

// A routine of a running program held for a later call: the handler a
// script assigned to an event of a control. It keeps the program's run state
// (its globals) alive, so the handler sees what the main block left there,
// even after the scripter compiled another source.
namespace velmora::script {

namespace detail {
class Instance;
}

class ScriptCallback {
 public:
  ScriptCallback() = default;
  ScriptCallback(std::shared_ptr<detail::Instance> instance, QString routine);

  bool isValid() const { return instance_ != nullptr; }
  const QString& routineName() const { return routine_; }

  // Calls the routine with the arguments (extra ones are dropped, missing
  // ones are Empty). An error the script does not catch goes to the
  // scripter's run-time error handler (or the log when the scripter is gone)
  // and the result is Empty; a halted run ends quietly.
  Value operator()(std::vector<Value> args) const;

 private:
  std::shared_ptr<detail::Instance> instance_;
  QString routine_;
};

// Marks an object as the sender of an event whose script handler runs, so
// that freeing it (or a window holding it) from the handler waits until the
// handler has returned.
class DispatchScope {
 public:
  explicit DispatchScope(QObject* sender);
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  QObject* sender_ = nullptr;
};

// True while the object or one of its children sends an event to a script.
bool inDispatch(const QObject* object);

}  // namespace velmora::script
