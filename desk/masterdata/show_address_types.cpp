#include "desk/masterdata/show_address_types.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/masterdata/qv_adressart.h"

namespace velmora::desk {

void ShowAddressTypes() {
  database::TDATA* data = database::DATA();
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (data == nullptr || session == nullptr) {
    core::ConsoleLog(QStringLiteral("ShowAddressTypes: ohne Sitzung und Datenmodul keine Adressarten."), 1);
    return;
  }
  ShowAddressTypes(*data, *session);
}

void ShowAddressTypes(database::TDATA& data, database::TSYSTEMDATA& session) {
  Tqv_adressart form(data, session);
  form.exec();
}

}  // namespace velmora::desk
