#include "contacts/selection/selection_fields.h"

#include "core/config/zxml_script.h"

#include <QDir>

namespace velmora::contacts {

TSelectionFields::TSelectionFields(const QString& systemFolder) : core::TvelmXMLBase(systemFolder) { LoadDefaults(); }

void TSelectionFields::LoadDefaults() {
  Unload();
  FileName = QDir(SystemFolder()).filePath(QLatin1String(kSelectionDefaultsFile));
  LoadFile();
}

void TSelectionFields::LoadCurrent() {
  Unload();
  FileName = QDir(SystemFolder()).filePath(QLatin1String(kSelectionStateFile));
  LoadFile();
}

QStringList TSelectionFields::SavedSelection() {
  const QStringList* lines = GetSection(QLatin1String(kSelectionStateSection));
  return lines ? *lines : QStringList();
}

void TSelectionFields::SetSavedSelection(const QStringList& lines) {
  if (!IsLoaded()) return;
  const QString section = QLatin1String(kSelectionStateSection);
  if (GetSection(section) != nullptr) {
    ReplaceSection(section, lines);
    return;
  }
  // The parser adds no sections: the file text is built with the new
  // section at its end and read again.
  core::TzeltoXMLscript& parser = *Parser();
  QStringList text = parser.BuildText();
  text.append(u'<' + section + u'>');
  text.append(lines);
  text.append(QStringLiteral("</CFG>"));
  parser.SourceCode = text;
  parser.Parse();
}

void TSelectionFields::SaveCurrent() { SaveAs(QLatin1String(kSelectionStateFile)); }

QString selectionStateFile() { return systemFolderOf(sessionSelectionContext()) + QLatin1String(kSelectionStateFile); }

}  // namespace velmora::contacts
