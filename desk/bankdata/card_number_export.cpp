/*
 * Builds a semicolon-separated text of the credit cards in a bank dataset and writes it to a file.
 * exportCardNumbers takes the text and both counts from cardNumbersText, which walks the dataset's
 * own cursor and opens each number with the key. As the walk moves the current row, the form's
 * export command refuses to start while a row is being edited.
 */
#include "desk/bankdata/card_number_export.h"

#include "desk/bankdata/card_numbers.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/translate.h"

#include <QFile>
#include <QSaveFile>

namespace velmora::desk {

namespace {

// Keeps each card on one line of four columns: "A;B" becomes "A,B", and a line feed becomes a
// blank.
QString value(const dataset::Dataset& bank, const char* name) {
  return bank.fieldByName(QLatin1String(name)).asString().replace(u';', u',').replace(u'\n', u' ');
}

}  // namespace

QString cardNumbersText(dataset::Dataset& bank, const QString& keyName, int& written, int& unreadable) {
  written = unreadable = 0;
  QString text = QStringLiteral("Kreditinstitut;Kartennummer;Ablauf;Karteninhaber\n");
  if (!bank.Active()) return text;
  const int position = bank.RecNo();
  for (bank.First(); !bank.Eof(); bank.Next()) {
    if (bank.fieldByName(QStringLiteral("KREDITART")).asInteger() != 1) continue;
    const CardNumberRead read =
        readCardNumber(bank.fieldByName(QStringLiteral("KREDITKARTE_NUMMER")).asString(), keyName);
    if (!read.number) {
      ++unreadable;
      continue;
    }
    text += value(bank, "GELDINSTITUT") + u';' + QString(*read.number).replace(u';', u',') + u';' +
            value(bank, "KREDITKARTE_ABLAUF") + u'/' + value(bank, "KREDITKARTE_ABLAUF_JAHR") + u';' +
            value(bank, "KREDITKARTE_STRASSE") + u'\n';
    ++written;
  }
  // Returns to the row that was current before the walk; a position of 0 or less names no row.
  if (position > 0) bank.setRecNo(position);
  return text;
}

CardNumberExport exportCardNumbers(dataset::Dataset& bank, const QString& keyName, const QString& fileName) {
  CardNumberExport result;
  const QString text = cardNumbersText(bank, keyName, result.written, result.unreadable);
  QSaveFile file(fileName);
  // The steps stop at the first failure. The rights are narrowed before the first byte is written,
  // and the target file is replaced only by commit.
  const bool done = file.open(QIODevice::WriteOnly) &&
                    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    file.write(text.toUtf8()) >= 0 && file.commit();
  if (!done) {
    result.error =
        ui::translate("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(fileName, file.errorString());
    // cardNumbersText has already counted the cards by now, although none reached the file.
    result.written = 0;
  }
  return result;
}

}  // namespace velmora::desk
