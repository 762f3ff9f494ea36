#include "core/optionsdialog/check_list.h"

#include "platform/ui/translate.h"

namespace velmora::core::optionsdialog {

QListWidget* makeCheckList(const QString& objectName, const QStringList& germanTexts, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(objectName);
  for (const QString& text : germanTexts) {
    auto* item = new QListWidgetItem(ui::translate(text.toUtf8().constData()), list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  list->setMaximumHeight(list->sizeHintForRow(0) * static_cast<int>(germanTexts.size()) + 2 * list->frameWidth() + 4);
  return list;
}

}  // namespace velmora::core::optionsdialog
