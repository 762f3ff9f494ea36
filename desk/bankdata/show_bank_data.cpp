/*
 * Fills BANK before the form is found or built, then sets the export right and prepares the form
 * ahead of exec, so a kept form also starts from the current address.
 */
#include "desk/bankdata/show_bank_data.h"

#include "database/datamodule/data_module.h"
#include "desk/bankdata/frm_bank.h"

#include <memory>

namespace velmora::desk {

namespace {

void showModal(Tfrm_Bank& form, bool mayExport) {
  form.mayExportCardNumbers = mayExport;
  form.prepareForAddress();
  form.exec();
}

}  // namespace

void ShowBankData(database::TDATA& data, database::TSYSTEMDATA& session, QWidget* owner, bool mayExport) {
  data.DoSql_Bank(data.CurrentAdressId());
  if (owner == nullptr) {
    Tfrm_Bank form(data, session);
    showModal(form, mayExport);
    return;
  }
  // Only a direct child with this object name is reused.
  auto* form = owner->findChild<Tfrm_Bank*>(QStringLiteral("frm_Bank"), Qt::FindDirectChildrenOnly);
  if (form == nullptr) form = new Tfrm_Bank(data, session, owner);
  showModal(*form, mayExport);
}

}  // namespace velmora::desk
