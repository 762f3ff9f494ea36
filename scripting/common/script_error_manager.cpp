#include "scripting/common/script_error_manager.h"

#include "core/log/log_file.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace velmora::scripting {

namespace {

const char kPrintContext[] = " TSetupError.PrintStrings";

// One text line a printed line, pages as they fill.
void printOnDefaultPrinter(const QStringList& lines) {
  if (QPrinterInfo::defaultPrinter().isNull()) throw std::runtime_error("Kein Standarddrucker eingerichtet.");
  QPrinter printer(QPrinterInfo::defaultPrinter());
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("Der Drucker kann nicht angesprochen werden.");
  const int height = painter.fontMetrics().lineSpacing();
  int y = height;
  for (const QString& line : lines) {
    if (y > printer.pageLayout().paintRectPixels(printer.resolution()).height()) {
      printer.newPage();
      y = height;
    }
    painter.drawText(0, y, line);
    y += height;
  }
  painter.end();
}

}  // namespace

void appendToScriptLog(const QString& line) {
  QFile file(core::logFilePath(QStringLiteral("C:\\zelto.log")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write(text::toCp1252(line + QStringLiteral("\r\n")));
}

TvmScriptErrorManager::TvmScriptErrorManager(QObject* parent) : QObject(parent), printLines(printOnDefaultPrinter) {}

void TvmScriptErrorManager::add(QStringList& list, const QString& line) {
  if (LogMode)
    appendToScriptLog(line);
  else
    list.append(line);
}

void TvmScriptErrorManager::AddException(const std::exception& e, const QString& Where) {
  kvr(QString::fromUtf8(e.what()), Where);
}

void TvmScriptErrorManager::kvr(const QString& Msg, const QString& Where) {
  add(errors_, QStringLiteral("script error : ") + Msg + QStringLiteral(" [in ") + Where + QLatin1Char(']'));
}

void TvmScriptErrorManager::warn(const QString& Msg) { add(warnings_, Msg); }

void TvmScriptErrorManager::log(const QString& Msg) { add(log_, Msg); }

void TvmScriptErrorManager::clear() {
  errors_.clear();
  warnings_.clear();
  log_.clear();
}

QStringList TvmScriptErrorManager::summary() const {
  QStringList lines{QStringLiteral("------------------------------ Warnings  -----------------------------")};
  lines += warnings_;
  lines.append(QStringLiteral("------------------------------  Logs  --------------------------------"));
  lines += log_;
  lines.append(QStringLiteral("---------------------------- Script Errors ---------------------------"));
  lines += errors_;
  return lines;
}

QVariantList TvmScriptErrorManager::SummaryProtocol() const {
  QVariantList result;
  for (const QString& line : summary()) result.append(line);
  result.append(QString());
  return result;
}

void TvmScriptErrorManager::Print() {
  try {
    printLines(summary());
  } catch (const std::exception& e) {
    AddException(e, QString::fromLatin1(kPrintContext));
  }
}

// The empty element ends the lines; an array without one is an error, as
// reading past its end was.
void TvmScriptErrorManager::PrintStrings(const QVariantList& Lines) {
  try {
    QStringList lines;
    for (qsizetype i = 0;; ++i) {
      if (i >= Lines.size()) throw std::out_of_range("Listenindex überschreitet das Maximum");
      const QString line = Lines[i].toString();
      if (line.isEmpty()) break;
      lines.append(line);
    }
    printLines(lines);
  } catch (const std::exception& e) {
    AddException(e, QString::fromLatin1(kPrintContext));
  }
}

}  // namespace velmora::scripting
