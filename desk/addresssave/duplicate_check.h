#pragma once

#include <QString>

// The duplicate check of a new address through the Dupscan library: a
// connection record for the tenant, one CheckDubletteEx, and the record
// closed again on every way out.
namespace velmora::desk {

// The texts compared: for a company name and second name line, for a
// private person first name and surname in their places.
struct DuplicateQuery {
  QString firma;
  QString firma2;
  QString strasse;
  QString plz;
  QString ort;
};

// Results as the library gives them.
enum DuplicateResult : unsigned char { dcError = 0, dcKeep = 1, dcDiscard = 2, dcNoDuplicate = 3, dcKeepAll = 4 };

// The threshold option DubScore within what the library accepts (0 to 330).
int duplicateThreshold(int dubScore);

// Opens the record with the tenant's connect string (an unopenable tenant
// gives dcError), checks without "show all" and closes the record.
unsigned char checkNewAddressForDuplicates(const QString& connectString, const DuplicateQuery& query, int dubScore);

}  // namespace velmora::desk
