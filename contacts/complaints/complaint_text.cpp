/*
 * Builds the text lines of a complaint's contact from a ComplaintSummary, without touching the
 * database. Labels go through the translation, field values do not, and empty entries separate the
 * sections.
 */
#include "contacts/complaints/complaint_text.h"

#include "platform/ui/translate.h"

namespace velmora::contacts {

namespace {

// A translated text with its "%s" places filled in order.
QString filled(const char* text, const QStringList& values) {
  QString line = ui::translate(text);
  qsizetype from = 0;
  // In "Datum : %s  Mitarbeiter : %s" the first place is at 8; a date of ten characters moves the
  // search on to 18. Values left over when no place remains are dropped.
  for (const QString& value : values) {
    const qsizetype at = line.indexOf(QLatin1String("%s"), from);
    if (at < 0) break;
    line.replace(at, 2, value);
    from = at + value.size();  // a value's own "%s" stays as typed
  }
  return line;
}

}  // namespace

QStringList BuildComplaintText(const ComplaintSummary& complaint) {
  QStringList lines;
  lines << ui::translate("Reklamation") << QString();
  lines << filled("Datum : %s  Mitarbeiter : %s",
                  {complaint.date.toString(QStringLiteral("dd.MM.yyyy")), complaint.handler});
  lines << filled("betraff Produkt: %s", {complaint.product}) << QString();
  lines << ui::translate("Reklamationsgründe:");
  lines << complaint.reasons << QString();
  lines << filled("Ergebnis : %s", {complaint.result}) << QString();
  lines << ui::translate("Vermerke:") << complaint.note;
  return lines;
}

}  // namespace velmora::contacts
