#include "platform/ui/named_button.h"

#include "platform/ui/translate.h"

#include <QPushButton>

namespace velmora::ui {

QPushButton* button(QWidget* parent, const char* objectName, const char* caption) {
  auto* b = new QPushButton(translate(caption), parent);
  b->setObjectName(QLatin1String(objectName));
  return b;
}

}  // namespace velmora::ui
