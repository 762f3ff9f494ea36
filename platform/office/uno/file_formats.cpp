#include "platform/office/uno/file_formats.h"

namespace velmora::office {

QString filterName(FileFormat format) {
  switch (format) {
    case FileFormat::Odt: return QStringLiteral("writer8");
    case FileFormat::Docx: return QStringLiteral("MS Word 2007 XML");
    case FileFormat::Doc: return QStringLiteral("MS Word 97");
    case FileFormat::Rtf: return QStringLiteral("Rich Text Format");
    case FileFormat::Pdf: return QStringLiteral("writer_pdf_Export");
  }
  return {};
}

QString plainTextFilterName() { return QStringLiteral("Text (encoded)"); }

// Character set, line end (for export only), font, language.
QString plainTextFilterOptions() { return QStringLiteral("MS_1252,CRLF,,"); }

}  // namespace velmora::office
