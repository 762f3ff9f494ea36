/*
 * Lets a message to the current ADRESSE row through at once unless its two lock fields mark it as
 * locked, in which case the user's answer decides.
 */
#include "desk/cardcommands/marketing_lock.h"

#include "database/datamodule/data_module.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

namespace velmora::desk {

bool CheckMarketingLock(database::TDATA& data) {
  const dataset::Dataset& adresse = *data.ADRESSE;
  const int sperre = adresse.fieldByName(QStringLiteral("SPERRE")).value().toInt();
  const int authority = adresse.fieldByName(QStringLiteral("SPERRE_AUTHORITY")).value().toInt();
  // It takes both values to lock: 0 with 1 asks, while 0 with 0 or 1 with 1 passes without a
  // question.
  if (sperre != 0 || authority != 1) return true;
  if (!ui::confirm(ui::translate("Die Adresse ist für Marketingaktivitäten deaktiviert. Möchten Sie trotzdem einen "
                                 "Brief an diese Adresse senden?")))
    return false;
  return data.SetAdressLock(data.CurrentAdressId(), 0);
}

}  // namespace velmora::desk
