#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QListWidget;
class QPushButton;

// The list editor of one drop-down list (Strings OBJECT 58, ID = the list
// number): shows the sorted entries, adds one ("Neu..."), deletes the
// selected one ("Löschen"). Deleting changes no row that already uses the
// text; fields store the text itself.
namespace velmora::database {

class TIBData;

class Tstrdirectdlg : public QDialog {
  Q_OBJECT

 public:
  // Asks for a new entry: caption and prompt in, the answer out (nothing
  // when cancelled). The default shows an input box; tests replace it.
  using TextQuery = std::function<std::optional<QString>(const QString& caption, const QString& prompt)>;

  Tstrdirectdlg(TIBData* ibData, int listId, const QString& caption, const QString& prompt, QWidget* parent = nullptr);

  void setTextQuery(TextQuery query) { askText_ = std::move(query); }

  QListWidget* ListBox = nullptr;
  QPushButton* Button1 = nullptr;  // "Schließen"
  QPushButton* Button2 = nullptr;  // "Löschen"
  QPushButton* Button3 = nullptr;  // "Neu..."

 public Q_SLOTS:
  void Button1Click();
  void Button2Click();
  void Button3Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void reload();

  TIBData* data_ = nullptr;
  int listId_;
  QString caption_;
  QString prompt_;
  TextQuery askText_;
};

}  // namespace velmora::database
