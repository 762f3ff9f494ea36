#include "contacts/processmenu/menu_hry.h"

#include "core/log/velmconsole.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/translate.h"

#include <QAction>
#include <QMenu>

#include <stdexcept>
#include <utility>

namespace velmora::contacts {

TMenuHry::TMenuHry(std::function<db::Transaction*()> transaction) : transaction_(std::move(transaction)) {}

QIcon TMenuHry::image(int index) const {
  return Images && index >= 0 && index < Images->size() ? Images->at(index) : QIcon();
}

QMenu* TMenuHry::folderItem(QMenu* parent, const QString& caption) const {
  for (QAction* action : parent->actions())
    if (action->menu() && action->text() == caption) return action->menu();
  QMenu* folder = parent->addMenu(image(FolderImage), caption);
  return folder;
}

void TMenuHry::AddFromDatabase() {
  if (!Menu) return;
  try {
    db::Transaction* transaction = transaction_ ? transaction_() : nullptr;
    if (!transaction) throw std::runtime_error("no open tenant");
    QString sql = QStringLiteral("select VORLAGE_ID, BEZEICHNUNG, STD, O1, O2, O3, O4, O5 from DOCSVORLAGEN");
    if (!LanguageCode.isEmpty()) sql += QStringLiteral(" where LSCHEME = ?");
    sql += QStringLiteral(" order by VORLAGE_ID");
    db::Statement query(*transaction, sql);
    if (!LanguageCode.isEmpty()) query.setParam(0, LanguageCode);
    db::Cursor cursor = query.openCursor();
    bool any = false;
    while (cursor.fetch()) {
      any = true;
      const int id = cursor.value(0).toInt();
      const QString caption = cursor.value(1).toString();
      const bool standard = cursor.value(2).toInt() != 0;
      QMenu* parent = Menu;
      for (int level = 3; level <= 7; ++level) {
        const QString folder = cursor.value(level).toString();
        if (folder.isEmpty()) break;
        parent = folderItem(parent, folder);
      }
      QAction* item = parent->addAction(image(standard ? NonStdImg : StdImg), caption);
      item->setData(id);
      const auto& handler = standard ? Event : Event2;
      if (handler) QObject::connect(item, &QAction::triggered, item, [handler, id, caption] { handler(id, caption); });
    }
    if (!any) {
      QAction* none = Menu->addAction(ui::translate("Keine Briefvorlagen angelegt."));
      none->setData(-1);
      none->setEnabled(false);
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TMenuHry.AddFromDatabase;"));
  }
}

}  // namespace velmora::contacts
