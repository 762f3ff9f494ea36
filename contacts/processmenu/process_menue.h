#pragma once

#include "contacts/processmenu/process_action.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;

namespace velmora::db {
class Transaction;
}
namespace velmora::database {
class TIBData;
}

namespace velmora::contacts {

// One entry of the process menu. A caption beginning with "#" holds a
// submenu and carries no action itself.
struct TvmProcessMenueItem {
  QString Caption;
  int ActionID = -1;
  int ImageIndex = -1;
  bool MessageMenu = false;  // the submenu is the template menu
  bool StringsMenu = false;  // the submenu lists the Strings rows (Str_ObjId, Str_Id)
  int Str_ObjId = 0;
  int Str_Id = 0;
  bool Str_Edit = false;  // the Strings submenu ends with "Bearbeiten..."
  bool Visible = true;
};

// The drop-down menu of the contact form's process button: the follow-up
// actions after a contact. The chosen entry becomes the button's caption and
// LastAction.
class TvmProcessMenue : public QObject {
  Q_OBJECT

 public:
  explicit TvmProcessMenue(std::function<db::Transaction*()> transaction, QObject* parent = nullptr);
  ~TvmProcessMenue() override;

  database::TIBData* StringData = nullptr;
  QPushButton* Button = nullptr;
  const QList<QIcon>* Images = nullptr;
  TProcessAction LastAction;
  QList<TvmProcessMenueItem> Items;
  QString LanguageCode;
  // Whether an action can be carried out now; an entry whose action cannot
  // stays in the menu, disabled. Unset: every action can.
  std::function<bool(int actionId)> ActionAvailable;

  // The follow-up a new contact starts with: the first entry ("Neuer
  // Termin") while the program can carry it out, else "Erledigt", which only
  // records the result; never another action that would open a record the
  // user did not ask for. Null when neither can be chosen.
  const TvmProcessMenueItem* firstAvailableItem() const;

  // The entries of the contact form, in their order.
  static QList<TvmProcessMenueItem> contactFormItems();
  // The caption as the button shows it: longer than 21 characters, its first
  // 19 followed by "...".
  static QString buttonCaption(const QString& caption);

  // Builds the pop-up menu from Items and makes it the button's menu.
  void CreatePopMenu();
  // Refills "Eigene..." and "Korrespondenz senden" after the to-dos changed.
  void LoadProcessMenue();
  QMenu* popupMenu() const { return menu_.get(); }

  void SendValue(int actionId, const QString& caption);
  void SendMsg(int templateId, const QString& caption);
  void SendUserDefnMsg(int templateId, const QString& caption);
  // The to-do list editor, then the menus again.
  void EditItems();

 private:
  QIcon image(int index) const;
  QAction* topLevelItem(const QString& caption) const;
  bool isTopLevelCaption(const QString& caption) const;
  bool available(int actionId) const;
  void fillTemplates(QMenu& menu);
  void fillStrings(QMenu& menu, int objectId, int listId, bool withEdit);
  void choose(const QString& caption, int actionId, int templateId);
  void report(const char* place, const std::exception& e) const;

  std::function<db::Transaction*()> transaction_;
  std::unique_ptr<QMenu> menu_;
};

}  // namespace velmora::contacts
