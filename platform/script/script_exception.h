#pragma once

#include <QObject>
#include <QString>

// The exception objects of scripts: what "Exception.Create('...')" makes,
// what "raise" throws and what "on E: Exception do" binds. One C++ class
// serves the whole hierarchy (Exception, EConvertError, ...); the object
// knows the script class it was made as.
namespace velmora::script {

class ClassDef;

class ScriptException : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Message READ message WRITE setMessage)

 public:
  ScriptException(const ClassDef* scriptClass, QString message, QObject* parent = nullptr);

  const ClassDef* scriptClass() const { return class_; }
  const QString& message() const { return message_; }
  void setMessage(const QString& message) { message_ = message; }

 private:
  const ClassDef* class_ = nullptr;
  QString message_;
};

namespace detail {

// The class an object declares for itself (exception objects), else nullptr.
const ClassDef* scriptClassOverride(const QObject* object);

}  // namespace detail

}  // namespace velmora::script
