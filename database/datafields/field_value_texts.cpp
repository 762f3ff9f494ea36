#include "database/datafields/field_value_texts.h"

#include "core/dates/convert_error.h"
#include "core/strconv/decimal_text.h"
#include "core/strconv/dot_dates.h"
#include "core/strconv/text_checks.h"
#include "platform/text/cp1252.h"

#include <QLocale>

namespace velmora::database {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

QString dateValueText(const QDate& date) { return strconv::DateToDotText(date); }

std::optional<QDate> readDateValue(const QString& stored) {
  if (stored.isEmpty()) return std::nullopt;
  try {
    return strconv::DotTextToDate(stored);
  } catch (const core::EConvertError&) {
    return std::nullopt;
  }
}

QString moneyValueText(const QString& controlText) { return strconv::GetCurrencyVal(controlText); }

std::optional<double> readMoneyValue(const QString& stored) {
  const QString trimmed = stored.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QLocale locale;
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = locale.toDouble(strconv::GetCurCompVal(trimmed), &ok);
  if (!ok) return std::nullopt;
  return value;
}

QString moneyControlText(const QString& stored) { return strconv::GetCurCompVal(stored.trimmed()); }

QString choiceValueText(const QStringList& checked) { return checked.join(QLatin1Char(',')); }

QStringList choiceEntries(const QString& stored) {
  if (stored.isEmpty()) return {};
  return stored.split(QLatin1Char(','));
}

QString noteValueText(const QStringList& lines) { return lines.join(kLineBreak); }

QStringList noteLines(const QString& stored) {
  if (stored.isEmpty()) return {};
  QString unified = stored;
  unified.replace(kLineBreak, QStringLiteral("\n"));
  return unified.split(QLatin1Char('\n'));
}

bool isCompleteSerialNumber(const QString& text) { return text.endsWith(kSerialCompleteMark); }

QString publicFieldName(const QString& group, const QString& caption) {
  QString name = group + QLatin1Char(' ') + caption;
  return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool isLetterTemplateCaption(const QString& caption) {
  if (!text::fitsCp1252(caption)) return false;
  return !strconv::AreThereSpecialChars(text::toCp1252(caption));
}

}  // namespace velmora::database
