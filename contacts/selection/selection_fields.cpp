#include "contacts/selection/selection_fields.h"

#include "core/config/zxml_script.h"
#include "core/config/zxml_tags.h"

#include <QDir>

namespace velmora::contacts {

namespace {

// A CFG section keeps its own tag lines among its lines (the parser's
// rule); the saved query is what lies between them.
QStringList withoutOwnTags(QStringList lines) {
  if (!lines.isEmpty()) {
    const auto tag = core::recognizeZxmlTag(lines.front());
    if (tag && !tag->closing && tag->sectionName() == QLatin1String(kSelectionStateSection)) lines.removeFirst();
  }
  if (!lines.isEmpty()) {
    const auto tag = core::recognizeZxmlTag(lines.back());
    if (tag && tag->closing && tag->baseKeyword == QLatin1String("CFG")) lines.removeLast();
  }
  return lines;
}

QStringList withOwnTags(const QStringList& lines) {
  return QStringList{u'<' + QLatin1String(kSelectionStateSection) + u'>'} + lines +
         QStringList{QStringLiteral("</CFG>")};
}

}  // namespace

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
  return lines ? withoutOwnTags(*lines) : QStringList();
}

void TSelectionFields::SetSavedSelection(const QStringList& lines) {
  if (!IsLoaded()) return;
  const QString section = QLatin1String(kSelectionStateSection);
  if (GetSection(section) != nullptr) {
    ReplaceSection(section, withOwnTags(lines));
    return;
  }
  // The parser adds no sections: the file text is built with the new
  // section at its end and read again.
  core::TzeltoXMLscript& parser = *Parser();
  QStringList text = parser.BuildText();
  text.append(withOwnTags(lines));
  parser.SourceCode = text;
  parser.Parse();
}

void TSelectionFields::SaveCurrent() { SaveAs(QLatin1String(kSelectionStateFile)); }

QString selectionStateFile() { return systemFolderOf(sessionSelectionContext()) + QLatin1String(kSelectionStateFile); }

}  // namespace velmora::contacts
