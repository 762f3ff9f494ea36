#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class QMenu;

namespace velmora::db {
class Transaction;
}

namespace velmora::contacts {

// Builds a menu of the letter templates (DOCSVORLAGEN): each template sits
// in the folder submenus of its levels O1..O5 (the first empty level ends
// the path); folders of one name under one parent are one submenu.
class TMenuHry {
 public:
  explicit TMenuHry(std::function<db::Transaction*()> transaction);

  QMenu* Menu = nullptr;  // the menu to fill
  int FolderImage = 0;
  int StdImg = 2;                        // picture of the other templates
  int NonStdImg = 1;                     // picture of the standard templates
  const QList<QIcon>* Images = nullptr;  // the pictures by index; none: no icons
  // Click handlers of standard templates (Event) and the others (Event2),
  // given the template's VORLAGE_ID and caption.
  std::function<void(int templateId, const QString& caption)> Event;
  std::function<void(int templateId, const QString& caption)> Event2;
  QString LanguageCode;  // restricts the templates to one language when set

  // Fills Menu; "Keine Briefvorlagen angelegt." (disabled, tag -1) when there
  // are no templates. Errors are logged and leave the menu as far as built.
  void AddFromDatabase();

 private:
  QMenu* folderItem(QMenu* parent, const QString& caption) const;
  QIcon image(int index) const;

  std::function<db::Transaction*()> transaction_;
};

}  // namespace velmora::contacts
