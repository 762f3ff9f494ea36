#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>

// The errors of the script engine.
//
// ScriptError is an error a running script can catch with try/except: it has
// the name of its exception class (Exception, EConvertError, ...), a message
// and the position (row and column, from 1) of the code that raised it, and
// the exception object when the script raised one of its own. Native routines
// throw it to report a failure to the script; any other std::exception that
// leaves a native routine reaches the script as an Exception with its text.
// An error no script code catches leaves Scripter::execute as ScriptError.
//
// CompileError is what the compiler reports: message, row and column.
namespace velmora::script {

class ScriptError : public std::exception {
 public:
  ScriptError(QString className, QString message);
  explicit ScriptError(QString message) : ScriptError(QStringLiteral("Exception"), std::move(message)) {}

  // "EConvertError": a text that is no number or date.
  static ScriptError convert(const QString& message);
  // "EVariantTypeCastError": a value of one kind that cannot become another.
  static ScriptError typeCast(const QString& fromKind, const QString& toKind);

  const QString& className() const { return className_; }
  const QString& message() const { return message_; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool hasPosition() const { return row_ > 0; }
  void setPosition(int row, int col) {
    row_ = row;
    col_ = col;
  }
  // The object the script raised (nil when the error came from native code).
  QObject* object() const { return object_.data(); }
  void setObject(QObject* object) { object_ = object; }

  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString className_;
  QString message_;
  QByteArray utf8_;
  int row_ = 0;
  int col_ = 0;
  QPointer<QObject> object_;
};

struct CompileError {
  QString message;
  int row = 0;
  int col = 0;
};

// Thrown inside the parsers and the compiler; Scripter::compile turns it into
// a call of the compile-error handler.
class CompileFailure : public std::exception {
 public:
  explicit CompileFailure(CompileError error);
  const CompileError& error() const { return error_; }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  CompileError error_;
  QByteArray utf8_;
};

}  // namespace velmora::script
