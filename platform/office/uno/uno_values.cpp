#include "platform/office/uno/uno_values.h"

#include <QFileInfo>
#include <QUrl>

namespace velmora::office::uno_values {

rtl::OUString fileUrl(const QString& path) {
  return toOU(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

QString localPath(const rtl::OUString& url) {
  const QUrl parsed(toQ(url));
  return parsed.isLocalFile() ? parsed.toLocalFile() : QString();
}

com::sun::star::uno::Sequence<com::sun::star::beans::PropertyValue> namedValues(
    std::initializer_list<std::pair<const char*, com::sun::star::uno::Any>> values) {
  com::sun::star::uno::Sequence<com::sun::star::beans::PropertyValue> result(static_cast<sal_Int32>(values.size()));
  auto* out = result.getArray();
  for (const auto& [name, value] : values) {
    out->Name = rtl::OUString::createFromAscii(name);
    out->Value = value;
    ++out;
  }
  return result;
}

}  // namespace velmora::office::uno_values
