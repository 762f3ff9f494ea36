#include "contacts/products/products_module.h"

#include "contacts/products/qv_produkte.h"
#include "desk/mainwindow/registered_commands.h"

namespace velmora::contacts {

void registerProductsModule() {
  desk::registerMainWindowCommand(
      QStringLiteral("Produkte1"), [](desk::Tfrm_kdr1&) { ShowProducts(); }, desk::CommandEnabling::Always);
}

}  // namespace velmora::contacts
