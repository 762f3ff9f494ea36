#include "desk/masterdata/form_pages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

namespace velmora::desk {

QWidget* addFormPage(QStackedWidget* area, const char* name) {
  auto* page = new QWidget(area);
  page->setObjectName(QLatin1String(name));
  area->addWidget(page);
  return page;
}

void layOutListButtons(QWidget* row, std::initializer_list<QPushButton*> left, QPushButton* right) {
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* button : left) layout->addWidget(button);
  layout->addStretch();
  if (right != nullptr) layout->addWidget(right);
}

void layOutEditButtons(QWidget* row, std::initializer_list<QPushButton*> buttons) {
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch();
  for (QPushButton* button : buttons) layout->addWidget(button);
}

}  // namespace velmora::desk
