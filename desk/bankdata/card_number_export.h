#pragma once

#include <QString>

namespace velmora::dataset {
class Dataset;
}

// The owner's way to the clear card numbers of an address: the cards of
// the BANK rows as loaded, one line each ("Kreditinstitut;Kartennummer;
// Ablauf;Karteninhaber", ";" inside a value replaced by ","), written to a
// file only the user can read.
namespace velmora::desk {

struct CardNumberExport {
  int written = 0;     // cards in the file
  int unreadable = 0;  // cards whose number the key cannot open (left out)
  QString error;       // the file could not be written; nothing was
};

// The lines of the export text; unreadable counts the cards left out.
QString cardNumbersText(dataset::Dataset& bank, const QString& keyName, int& written, int& unreadable);

// Writes the text atomically with mode 0600.
CardNumberExport exportCardNumbers(dataset::Dataset& bank, const QString& keyName, const QString& fileName);

}  // namespace velmora::desk
