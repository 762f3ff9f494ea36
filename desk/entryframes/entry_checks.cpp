#include "desk/entryframes/entry_checks.h"

#include "core/controls/shell_open.h"
#include "core/options/velm_options.h"
#include "core/strconv/email_phone.h"
#include "platform/text/cp1252.h"

#include <QHash>

namespace velmora::desk {

namespace {

const QString kExampleMail = QStringLiteral("info@beispiel.de");

EntryCheckFailure failure(const char* field, const QString& title, const QString& text) {
  return {QString::fromLatin1(field), title, text};
}

}  // namespace

EntryCheckOptions EntryCheckOptions::from(const core::TvelmOptions& options) {
  return {options.CheckStreet, options.CheckPLZ, options.CheckOrt, options.CheckTelefon, options.CheckEMail};
}

std::optional<EntryCheckFailure> firstFailingEntryCheck(EntryKind kind, const FieldText& value,
                                                        const EntryCheckOptions& options) {
  auto empty = [&](const char* field) { return value(QString::fromLatin1(field)).trimmed().isEmpty(); };

  if (kind == EntryKind::Company && empty("FIRMA"))
    return failure("FIRMA", QStringLiteral("Firmenname eingeben."),
                   QStringLiteral("Bitte gebe eine Firmenbezeichnung ein."));
  if (kind == EntryKind::PrivatePerson && empty("FIRMA2"))
    return failure("FIRMA2", QStringLiteral("Nachname eingeben."),
                   QStringLiteral("Bitte gebe den Nachnamen der Privatperson ein."));
  if (options.CheckStreet && empty("STRASSE"))
    return failure("STRASSE", QStringLiteral("Straße eingeben."),
                   QStringLiteral("Bitte gebe Straße mit Hausnummer hier ein."));
  if (options.CheckPLZ && empty("PLZ"))
    return failure("PLZ", QStringLiteral("Postleitzahl eingeben."),
                   QStringLiteral("Bitte gebe eine Postleitzahl ein."));
  if (options.CheckOrt && empty("ORT"))
    return failure("ORT", QStringLiteral("Ort eingeben."), QStringLiteral("Bitte gebe einen Ort oder eine Stadt ein."));
  if (options.CheckTelefon && empty("TELEFON"))
    return failure("TELEFON", QStringLiteral("Telefon eingeben."),
                   QStringLiteral("Bitte gebe eine Telefonnummer ein."));
  if (!options.CheckEMail) return std::nullopt;
  if (empty("EMAIL"))
    return failure("EMAIL", QStringLiteral("EMail eingeben."), QStringLiteral("Bitte gebe eine EMail-Adresse ein."));
  switch (strconv::CheckEMail(value(QStringLiteral("EMAIL")).trimmed())) {
    case strconv::stNoAT:
      return failure("EMAIL", QStringLiteral("EMail falsch angegeben."),
                     QStringLiteral("Bitte gebe eine gültige EMail-Adresse ein, z.B. %1.").arg(kExampleMail));
    case strconv::stNoDot:
      return failure(
          "EMAIL", QStringLiteral("EMail falsch anggeben."),
          QStringLiteral("Eine EMail-Adresse hat hinter einem Punkt immer eine Endung, z.B. %1.").arg(kExampleMail));
    case strconv::stOkay: break;
  }
  return std::nullopt;
}

namespace {

// The field as the card labels it.
QString fieldCaption(EntryKind kind, const QString& field) {
  static const QHash<QString, QString> captions{
      {QStringLiteral("STRASSE"), QStringLiteral("Straße")}, {QStringLiteral("PLZ"), QStringLiteral("PLZ")},
      {QStringLiteral("ORT"), QStringLiteral("Ort")},        {QStringLiteral("LAND"), QStringLiteral("Land")},
      {QStringLiteral("REGION"), QStringLiteral("Region")},  {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
      {QStringLiteral("HANDY"), QStringLiteral("Handy")},    {QStringLiteral("TELEFAX"), QStringLiteral("Telefax")},
      {QStringLiteral("EMAIL"), QStringLiteral("EMail")},    {QStringLiteral("INTERNET"), QStringLiteral("Internet")},
      {QStringLiteral("NUMMER"), QStringLiteral("Nummer")},  {QStringLiteral("ADRART"), QStringLiteral("Adressart")},
      {QStringLiteral("TITEL"), QStringLiteral("Titel")},    {QStringLiteral("POSI"), QStringLiteral("Position")},
  };
  const bool person = kind == EntryKind::PrivatePerson;
  if (field == QLatin1String("FIRMA")) return person ? QStringLiteral("Vorname") : QStringLiteral("Firma");
  if (field == QLatin1String("FIRMA2"))
    return person ? QStringLiteral("Nachname") : QStringLiteral("Firma (zweite Zeile)");
  return captions.value(field, field);
}

// The characters of the text the code page lacks, each once, in order.
QStringList unstorableCharacters(const QString& text) {
  QStringList found;
  for (const char32_t code : text.toUcs4()) {
    if (code <= 0xFFFF && text::unicodeToCp1252(char16_t(code)) >= 0) continue;
    const QString character = QString::fromUcs4(&code, 1);
    if (!found.contains(character)) found << character;
  }
  return found;
}

}  // namespace

std::optional<EntryCheckFailure> firstUnstorableText(EntryKind kind, const std::vector<EntryText>& texts) {
  for (const EntryText& entry : texts) {
    const QStringList characters = unstorableCharacters(entry.text);
    if (characters.isEmpty()) continue;
    return EntryCheckFailure{
        entry.field, QStringLiteral("Zeichen nicht speicherbar."),
        QStringLiteral("Das Feld „%1“ enthält Zeichen, die der Mandant nicht speichern kann: %2. Bitte ersetzen "
                       "Sie sie; Ihre Eingaben bleiben erhalten.")
            .arg(fieldCaption(kind, entry.field), characters.join(QStringLiteral(" ")))};
  }
  return std::nullopt;
}

std::optional<EntryCheckFailure> webAddressProblem(const QString& internet) {
  const QString request =
      QStringLiteral("Bitte gebe eine gültige Internetadresse ein, z.B. www.beispiel.de oder https://www.beispiel.de.");
  const QString address = internet.trimmed();
  if (address.isEmpty()) return failure("INTERNET", QStringLiteral("Keine Internetadresse eingetragen."), request);
  if (!core::IsWebAddress(address))
    return failure("INTERNET", QStringLiteral("Keine gültige Internetadresse."), request);
  return std::nullopt;
}

}  // namespace velmora::desk
