#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <exception>
#include <functional>

// The error manager of a script run: errors, warnings and log lines in
// three lists, or, in LogMode, every line appended to the log file
// "C:\zelto.log" instead; a summary for display and the printer. The
// import engine and the desktop program share it. The methods carry the
// names scripts call them by, so the object is usable from scripts as it is.
namespace velmora::scripting {

class TvmScriptErrorManager : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool LogMode MEMBER LogMode)

 public:
  explicit TvmScriptErrorManager(QObject* parent = nullptr);

  bool LogMode = false;

  // "script error : " + message + " [in " + where + "]".
  void AddException(const std::exception& e, const QString& Where);
  Q_INVOKABLE void kvr(const QString& Msg, const QString& Where);
  Q_INVOKABLE void warn(const QString& Msg);
  Q_INVOKABLE void log(const QString& Msg);
  Q_INVOKABLE bool Warinings() const { return !warnings_.isEmpty(); }
  // The summary lines and one empty element more, which ends PrintStrings.
  Q_INVOKABLE QVariantList SummaryProtocol() const;
  Q_INVOKABLE void Print();
  // Prints from element 0 up to the first empty one.
  Q_INVOKABLE void PrintStrings(const QVariantList& Lines);
  Q_INVOKABLE void clear();

  // The three ruler lines with warnings, log lines and errors between them.
  QStringList summary() const;
  const QStringList& errors() const { return errors_; }
  const QStringList& warnings() const { return warnings_; }
  const QStringList& logLines() const { return log_; }

  // How lines reach the default printer; tests replace it. Throws on failure.
  std::function<void(const QStringList& lines)> printLines;

 private:
  void add(QStringList& list, const QString& line);

  QStringList errors_;
  QStringList warnings_;
  QStringList log_;
};

// Appends one line to the log file "C:\zelto.log"; a failure is ignored.
void appendToScriptLog(const QString& line);

}  // namespace velmora::scripting
