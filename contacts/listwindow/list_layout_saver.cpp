/*
 * Moves a grid layout between memory, three working files and three stored documents. Load goes
 * from the store to the files and from there into Layout and GridTag; Save takes the opposite way,
 * and both stop at the first step that fails. AKTION_ID selects the documents, so it must be set
 * before a restore or a store.
 */
#include "contacts/listwindow/list_layout_saver.h"

#include "contacts/docstore/document_filter.h"
#include "contacts/docstore/document_info.h"
#include "contacts/docstore/velm_document.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <optional>
#include <utility>

namespace velmora::contacts {

namespace {

// Runs parallel to the file arrays in RestoreDocuments and StoreDocuments: sum, layout, filter.
// Another order here would put a document's content into the wrong file.
const char* const kDescrs[] = {"vmAdrList4_SUM", "vmAdrList4_LAYOUT", "vmAdrList4_FILTER"};

std::optional<QString> readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

// QSaveFile replaces the target only in commit, which also reports an earlier failed write, so the
// result of write needs no test of its own.
bool writeText(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  return file.commit();
}

// The filter as one line: the layout text of a layout holding only the
// filter, its lines joined by ";" (names and values are percent-encoded, so
// they hold no ";"). Empty without conditions.
QString filterLine(const grid::GridLayout& layout) {
  if (layout.conditions.empty()) return {};
  grid::GridLayout filterOnly;
  filterOnly.filterJoin = layout.filterJoin;
  filterOnly.conditions = layout.conditions;
  // Trimming first removes the last line break, which would otherwise end the line with a ";":
  // "a\nb\n" becomes "a;b".
  return grid::writeGridLayout(filterOnly).trimmed().split(QLatin1Char('\n')).join(QLatin1Char(';'));
}

// Reverses filterLine: "a;b" becomes "a\nb\n" again before parsing. Empty when the text is no
// valid layout.
std::optional<grid::GridLayout> parseFilterLine(const QString& line) {
  const QString text = QString(line).replace(QLatin1Char(';'), QLatin1Char('\n')) + QLatin1Char('\n');
  return grid::parseGridLayout(text);
}

}  // namespace

vmLstSaver::vmLstSaver(TvelmDocument* store, QString workingFolder)
    : store_(store), folder_(std::move(workingFolder)) {}

QString vmLstSaver::sumFile() const { return QDir(folder_).filePath(QStringLiteral("sum.kdt")); }
QString vmLstSaver::layoutFile() const { return QDir(folder_).filePath(QStringLiteral("layout.kdt")); }
QString vmLstSaver::filterFile() const { return QDir(folder_).filePath(QStringLiteral("filter.kdt")); }

bool vmLstSaver::Load(int parts) { return RestoreDocuments() && ApplyFiles(parts); }

// Handles the documents one after another, so a false result can leave the earlier files already
// replaced.
bool vmLstSaver::RestoreDocuments() {
  if (!store_) return false;
  const QString files[] = {sumFile(), layoutFile(), filterFile()};
  for (int i = 0; i < 3; ++i) {
    store_->Query(DocumentFilter::listWindowFile(AKTION_ID, QString::fromLatin1(kDescrs[i])), 1);
    const TvelmDocumentInfo* found = store_->SelectedDocument();
    if (!found) return false;
    // Through a temporary name: a reader never sees half a file.
    const QString part = files[i] + QStringLiteral(".part");
    QFile::remove(part);
    if (!store_->SaveToFile(found->DOCID, part)) return false;
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QFile::remove(files[i]);
    if (!QFile::rename(part, files[i])) return false;
  }
  return true;
}

// The parts are bits and may be combined. They are applied in a fixed order straight into Layout,
// so a false result can leave the parts before the failing one applied. "sum.kdt" must be readable
// even when Columns is not asked for.
bool vmLstSaver::ApplyFiles(int parts) {
  const std::optional<QString> sum = readText(sumFile());
  if (!sum) return false;
  if (parts & Columns) {
    const std::optional<grid::GridLayout> stored = grid::parseGridLayout(*sum);
    if (!stored) return false;
    Layout.columns = stored->columns;
    Layout.footerVisible = stored->footerVisible;
    Layout.footerSummaries = stored->footerSummaries;
    Layout.groupSummaries = stored->groupSummaries;
    // Only switched off here, the conditions stay; the Filter part runs later and can switch it on
    // again.
    Layout.filterActive = false;
  }
  if (parts & ViewLayout) {
    const std::optional<QString> text = readText(layoutFile());
    const std::optional<grid::GridLayout> stored = text ? grid::parseGridLayout(*text) : std::nullopt;
    if (!stored) return false;
    // Comes after the Columns part, so with both bits set the columns of "layout.kdt" win.
    Layout.columns = stored->columns;
    Layout.sort = stored->sort;
    Layout.groups = stored->groups;
  }
  if (parts & (Filter | DataFields)) {
    const std::optional<QString> text = readText(filterFile());
    if (!text) return false;
    QStringList lines = text->split(QLatin1Char('\n'));
    // The closing line break yields an empty last entry: "\n1\n" splits into "", "1" and "", and
    // cutting the last leaves the two lines that DataFields requires.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
      if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (parts & Filter) {
      // An empty file gives an empty string here too and so clears the filter.
      const QString filter = lines.value(0);
      if (filter.isEmpty()) {
        Layout.conditions.clear();
        Layout.filterActive = false;
      } else {
        const std::optional<grid::GridLayout> stored = parseFilterLine(filter);
        if (!stored) return false;
        Layout.filterJoin = stored->filterJoin;
        Layout.conditions = stored->conditions;
        Layout.filterActive = true;
      }
    }
    if (parts & DataFields) {
      if (lines.size() != 2 || (lines[1] != u"0" && lines[1] != u"1")) return false;
      GridTag = lines[1].toInt();
    }
  }
  return true;
}

bool vmLstSaver::Save() { return SaveFiles() && StoreDocuments(); }

bool vmLstSaver::SaveFiles() {
  if (!QDir().mkpath(folder_)) return false;
  // Both files get the same full layout text; ApplyFiles picks different members from each.
  const QString text = grid::writeGridLayout(Layout);
  return writeText(sumFile(), text) && writeText(layoutFile(), text) &&
         writeText(filterFile(),
                   filterLine(Layout) + QLatin1Char('\n') + QString::number(GridTag ? 1 : 0) + QLatin1Char('\n'));
}

bool vmLstSaver::StoreDocuments() {
  if (!store_) return false;
  const QString files[] = {sumFile(), layoutFile(), filterFile()};
  for (int i = 0; i < 3; ++i) {
    const QString descr = QString::fromLatin1(kDescrs[i]);
    store_->Query(DocumentFilter::listWindowFile(AKTION_ID, descr), 1);
    // A document already stored for this list and description is updated in place, so saving again
    // adds no second one.
    if (const TvelmDocumentInfo* found = store_->SelectedDocument()) {
      if (!store_->UpdateFromFile(found->DOCID, files[i])) return false;
      continue;
    }
    store_->ID2 = docid2::AddressListWindow;
    store_->ID3 = AKTION_ID;
    store_->Descr = descr;
    if (!store_->AddFromFile(files[i])) return false;
  }
  return true;
}

}  // namespace velmora::contacts
