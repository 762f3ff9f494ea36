/*
 * Keeps the column list, the sort order and the reading of a row together, because readEngaging()
 * fetches values by position. A column added or moved in engagingSelect() needs the same change in
 * the Column enum.
 */
#include "contacts/appointments/engaging_rows.h"

#include "platform/db/cursor.h"

namespace velmora::contacts::detail {

namespace {
// Column positions of engagingSelect().
enum Column { cAdress, cTermin, cArt, cCreator, cInhaber, cDatum, cUhrzeit, cUseTime, cTyp, cFirma, cFirma2, cBetreff };
}  // namespace

// The two tables are joined by a comma without a condition: the caller's WHERE must match
// T.Adress_Idv with A.Adress_Id, or every appointment is paired with every address.
QString engagingSelect() {
  return QStringLiteral(
      "select T.ADRESS_IDV, T.TERMIN_UD, T.ART, T.CREATOR, T.INHABER, T.DATUM, T.UHRZEIT, T.USETIME, A.TYP, "
      "A.FIRMA, A.FIRMA2, T.BETREFF from termin t, adresse A");
}

// Within a day USETIME 0 sorts before 1, so timed rows come ahead of those without a time.
QString engagingOrder() { return QStringLiteral("ORDER BY T.DATUM, T.USETIME, T.UHRZEIT, T.ART"); }

TEngaging readEngaging(const db::Cursor& cursor) {
  TEngaging row;
  row.AdressId = cursor.value(cAdress).toInt();
  row.TerminId = cursor.value(cTermin).toInt();
  row.Art = cursor.value(cArt).toInt();
  row.Creator = cursor.value(cCreator).toInt();
  row.Inhaber = cursor.value(cInhaber).toInt();
  row.Datum = cursor.value(cDatum).toDate();
  row.Uhrzeit = cursor.value(cUhrzeit).toTime();
  row.UseTime = cursor.value(cUseTime).toInt();
  row.Betreff = cursor.value(cBetreff).toString();
  const QString firma = cursor.value(cFirma).toString();
  // TYP 0 is a company; a private person shows both name fields.
  row.AddressName =
      cursor.value(cTyp).toInt() != 0 ? firma + QLatin1Char(' ') + cursor.value(cFirma2).toString() : firma;
  return row;
}

}  // namespace velmora::contacts::detail
