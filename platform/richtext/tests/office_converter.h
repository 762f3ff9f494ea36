#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// LibreOffice's own file conversion (soffice --headless --convert-to), with a
// profile of its own in a scratch folder, for checking that LibreOffice reads
// what we write.
namespace velmora::richtext::testing {

class OfficeConverter {
 public:
  OfficeConverter();

  // False when LibreOffice is not installed; reason() says so.
  bool available() const { return !program_.isEmpty(); }
  QString reason() const;

  // Converts the files into the folder, to "extension:filter" (for example
  // "txt:Text (encoded):UTF8"); the output files are named like the inputs
  // with the new extension. Empty on success, else what went wrong.
  QString convert(const QStringList& files, const QString& target, const QString& folder);

 private:
  QString program_;
  QTemporaryDir profile_;
};

}  // namespace velmora::richtext::testing
