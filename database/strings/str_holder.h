#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;

// A list of text pairs: Strings1[i] and Strings2[i] always belong together.
// Its text form (StrHolder) is one line per pair: the first text, "=", the
// second text.
namespace velmora::database {

enum class TStrHolderBehavior { bValueRelation, bOneColum };

class TvmStrHolder {
 public:
  QStringList Strings1;
  QStringList Strings2;
  QStringList StrHolder;
  TStrHolderBehavior Behavoir = TStrHolderBehavior::bValueRelation;

  // Fills the columns from StrHolder. bValueRelation: each line is cut at its
  // first "=" (nothing trimmed); a line without text on both sides is
  // skipped; the pairs are appended. bOneColum: both columns become all lines.
  void SplitHolder();

  // Appends pair Index to Target unless Target's Strings1 holds that text.
  void CopyItemTo(TvmStrHolder& Target, int Index) const;
  void DeleteItem(int Index);

  // Replaces the view's items, in one batch, by one item per string with
  // that state image and image. Nothing happens for a null list.
  static void FillListView(QTreeWidget* ListView, const QStringList* Strings, int StateIndex, int ImageIndex);

  // Writes one line per pair as a UTF-8 text file. Columns of different
  // length raise "Speichern der Datei war nicht möglich." and write nothing;
  // so does a file that cannot be written.
  void SaveToFile(const QString& FileName);
  // Raises "File was not found!" for a missing file; else StrHolder := the
  // file's lines and SplitHolder.
  void LoadFromFile(const QString& FileName);

 private:
  bool validIndex(int index) const { return index >= 0 && index < Strings1.size() && index < Strings2.size(); }
};

}  // namespace velmora::database
