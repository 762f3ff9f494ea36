#include "platform/office/file_format_names.h"

#include <QFileInfo>

namespace velmora::office {

FileFormat fileFormatForName(const QString& fileName) {
  const QString extension = QFileInfo(fileName).suffix().toLower();
  if (extension == QLatin1String("odt")) return FileFormat::Odt;
  if (extension == QLatin1String("docx")) return FileFormat::Docx;
  if (extension == QLatin1String("rtf")) return FileFormat::Rtf;
  if (extension == QLatin1String("pdf")) return FileFormat::Pdf;
  return FileFormat::Doc;
}

}  // namespace velmora::office
