/*
 * Builds the postal address of the current address record as plain text and puts it on the
 * clipboard. The record's fields and an optional contact person are first copied into plain
 * structures, from which postalAddressText makes the lines without touching the database. The
 * click handler is the outer end: it skips an empty result and logs exceptions.
 */
#include "desk/cardcommands/clipboard_address.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "platform/dataset/dataset.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

#include <exception>

namespace velmora::desk {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Names joined by single blanks; an empty part (no title, no first name)
// leaves no blank behind.
QString joinedNames(const QStringList& parts) {
  // For example, an empty title, " Eva " and "Muster" give "Eva Muster".
  QStringList present;
  for (const QString& part : parts)
    if (!part.trimmed().isEmpty()) present << part.trimmed();
  return present.join(QLatin1Char(' '));
}

QString text(const dataset::Dataset& set, const char* field) {
  return set.fieldByName(QLatin1String(field)).asString();
}

QString careOfLine(const PostalAddressee& person) {
  // Any value but 0 selects the female form. The title is not passed on, so it is missing from
  // this line.
  const QString salutation = person.geschlecht != 0 ? QStringLiteral("z.Hd. Frau") : QStringLiteral("z.Hd. Herrn");
  return joinedNames({salutation, person.vorname, person.nachname}) + kLineEnd;
}

}  // namespace

QString postalAddressText(const PostalAddress& address, const std::optional<PostalAddressee>& addressee) {
  const QString town = joinedNames({address.plz, address.ort});
  QString result;
  // Type 0 puts the company first and the person in a line of their own; any other type prints a
  // single name line.
  if (address.typ == 0) {
    result = address.firma + kLineEnd;
    if (!address.firma2.isEmpty()) result += address.firma2 + kLineEnd;
    if (addressee) result += careOfLine(*addressee);
    return result + address.strasse + kLineEnd + kLineEnd + town + kLineEnd + kLineEnd;
  }
  // Without a contact person the two company fields serve as the name.
  const QString personName = addressee ? joinedNames({addressee->titel, addressee->vorname, addressee->nachname})
                                       : joinedNames({address.firma, address.firma2});
  result = personName + kLineEnd + address.strasse + kLineEnd + kLineEnd + town + kLineEnd + kLineEnd;
  // Only this layout carries the fax number, and no line end follows it.
  if (!address.telefax.isEmpty()) result += QStringLiteral("per Fax: ") + address.telefax;
  return result;
}

std::optional<PostalAddressee> postalAddressee(database::TDATA& data, int adressId) {
  for (const char* prior : {"1", "2"}) {
    // Priority "1" wins and "2" is tried only when the first finds nothing. A hit is read from
    // TMP_SQL_AP, so its values are copied out at once.
    if (data.AP_GetByPrior(adressId, QLatin1String(prior)) == 0) continue;
    const dataset::Dataset& ap = *data.TMP_SQL_AP;
    PostalAddressee person;
    person.geschlecht = ap.fieldByName(QStringLiteral("GESCHLECHT")).value().toInt();
    person.titel = text(ap, "TITEL");
    person.vorname = text(ap, "VORNAME");
    person.nachname = text(ap, "NACHNAME");
    return person;
  }
  return std::nullopt;
}

QString currentPostalAddressText(database::TDATA& data) {
  const dataset::Dataset& adresse = *data.ADRESSE;
  if (!adresse.Active() || adresse.IsEmpty()) return QString();
  PostalAddress address;
  address.typ = adresse.fieldByName(QStringLiteral("TYP")).value().toInt();
  address.firma = text(adresse, "FIRMA");
  address.firma2 = text(adresse, "FIRMA2");
  address.strasse = text(adresse, "STRASSE");
  address.plz = text(adresse, "PLZ");
  address.ort = text(adresse, "ORT");
  address.telefax = text(adresse, "TELEFAX");
  return postalAddressText(address, postalAddressee(data, data.CurrentAdressId()));
}

void KopiereninZwischenablage1Click(database::TDATA& data) {
  try {
    const QString address = currentPostalAddressText(data);
    // With no address open the clipboard keeps its previous content.
    if (!address.isEmpty()) QGuiApplication::clipboard()->setText(address);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.KopiereninZwischenablage1Click"));
  }
}

}  // namespace velmora::desk
