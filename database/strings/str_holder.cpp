#include "database/strings/str_holder.h"

#include "database/strings/list_view_roles.h"

#include <QFile>
#include <QSaveFile>
#include <QTreeWidget>

#include <stdexcept>

namespace velmora::database {

void TvmStrHolder::SplitHolder() {
  if (Behavoir == TStrHolderBehavior::bOneColum) {
    Strings1 = StrHolder;
    Strings2 = StrHolder;
    return;
  }
  for (const QString& line : StrHolder) {
    const qsizetype separator = line.indexOf(u'=');
    if (separator <= 0 || separator == line.size() - 1) continue;
    Strings1 << line.left(separator);
    Strings2 << line.mid(separator + 1);
  }
}

void TvmStrHolder::CopyItemTo(TvmStrHolder& Target, int Index) const {
  if (!validIndex(Index) || Target.Strings1.contains(Strings1[Index])) return;
  Target.Strings1 << Strings1[Index];
  Target.Strings2 << Strings2[Index];
}

void TvmStrHolder::DeleteItem(int Index) {
  if (!validIndex(Index)) return;
  Strings1.removeAt(Index);
  Strings2.removeAt(Index);
}

void TvmStrHolder::FillListView(QTreeWidget* ListView, const QStringList* Strings, int StateIndex, int ImageIndex) {
  if (!ListView || !Strings) return;
  ListView->setUpdatesEnabled(false);
  ListView->clear();
  QList<QTreeWidgetItem*> items;
  for (const QString& text : *Strings) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, StateIndexRole, StateIndex);
    item->setData(0, ImageIndexRole, ImageIndex);
    items << item;
  }
  ListView->addTopLevelItems(items);
  ListView->setUpdatesEnabled(true);
}

void TvmStrHolder::SaveToFile(const QString& FileName) {
  const auto failed = [] { return std::runtime_error("Speichern der Datei war nicht möglich."); };
  if (Strings1.size() != Strings2.size()) throw failed();
  QStringList lines;
  for (int i = 0; i < Strings1.size(); ++i) lines << Strings1[i] + u'=' + Strings2[i];
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly)) throw failed();
  for (const QString& line : lines) file.write(line.toUtf8() + '\n');
  if (!file.commit()) throw failed();
  StrHolder = lines;
}

void TvmStrHolder::LoadFromFile(const QString& FileName) {
  QFile file(FileName);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) throw std::runtime_error("File was not found!");
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (text.endsWith(u'\n')) text.chop(1);
  StrHolder = text.isEmpty() ? QStringList() : text.split(u'\n');
  SplitHolder();
}

}  // namespace velmora::database
