#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/datafields/group_frames.h"
#include "desk/datafields/gruppen.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

namespace velmora::desk {

void TDataFieldDesk::copyGroupValues(TGruppenModul& frame) {
  if (!window_.isActiveWindow() || !pickAddress || !groups_) return;
  const TGruppe* group = groups_->getGruppe(frame.containerTag());
  database::Tdb_STOREDPROC* procedures = database::db_STOREDPROC();
  if (group == nullptr || procedures == nullptr) return;
  const std::optional<PickedAddress> picked = pickAddress();
  if (!picked || picked->adressId < 0) return;
  try {
    if (procedures->ExistsFieldValues(picked->adressId, group->caption) != 0) {
      ui::showMessage(ui::translate("Die Datenfeldgruppe kann nicht verschoben werden, da der Adresse \"%s\" bereits "
                                    "eine Zuweisung für diese Gruppe hinterlegt ist.")
                          .replace(QStringLiteral("%s"), picked->text));
      return;
    }
    procedures->CopyFieldValues(data_.CurrentAdressId(), picked->adressId, group->caption);
  } catch (const std::exception& e) {
    ui::showMessage(QString::fromUtf8(e.what()));
    return;
  }
  if (!groups_->LoadDataFieldValues()) {
    session_.ConnectDatabase(nullptr, nullptr);
    return;
  }
  reloadNeeded_ = true;
  card_.Ds_KdrDataChange();
}

}  // namespace velmora::desk
