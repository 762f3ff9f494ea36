#include "platform/ini/ini_file.h"

#include "platform/ini/ini_error.h"

#include <QFile>
#include <QSaveFile>

namespace velmora::ini {

IniFile::IniFile(const QString& fileName) : IniDocument(load(fileName)), fileName_(fileName) {}

IniDocument IniFile::load(const QString& fileName) {
  QFile file(fileName);
  if (!file.exists()) return IniDocument();
  if (!file.open(QIODevice::ReadOnly)) {
    throw IniError(
        QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2").arg(fileName, file.errorString()));
  }
  return IniDocument::parse(file.readAll());
}

void IniFile::save(const QString& fileName, const IniDocument& document) {
  QSaveFile file(fileName);
  const QByteArray bytes = document.toBytes();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw IniError(
        QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2").arg(fileName, file.errorString()));
  }
}

template <typename Change>
void IniFile::change(Change&& apply) {
  IniDocument current = load(fileName_);
  const QByteArray before = current.toBytes();
  apply(current);
  // An unchanged document is not written, so that erasing from a missing file creates none.
  if (current.toBytes() != before) save(fileName_, current);
  static_cast<IniDocument&>(*this) = std::move(current);
}

void IniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  change([&](IniDocument& d) { d.WriteString(section, ident, value); });
}

void IniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  change([&](IniDocument& d) { d.WriteInteger(section, ident, value); });
}

void IniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  change([&](IniDocument& d) { d.WriteBool(section, ident, value); });
}

void IniFile::EraseSection(const QString& section) {
  change([&](IniDocument& d) { d.EraseSection(section); });
}

void IniFile::DeleteKey(const QString& section, const QString& ident) {
  change([&](IniDocument& d) { d.DeleteKey(section, ident); });
}

void IniFile::UpdateFile() { save(fileName_, *this); }

}  // namespace velmora::ini
