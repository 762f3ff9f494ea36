/*
 * Opens the contact-person form modally and tells whether the person was saved. The registered
 * editor gathers data module, session and parent anew at each call, then the form is built, put
 * into edit or insert state, shown, and the list is read again.
 */
#include "desk/contactpersons/contact_person_editor_form.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/contactpersons/frm_ansprechpartner.h"
#include "desk/sidepages/contact_person_editor.h"
#include "desk/telephony/tapi_services.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/wait_cursor.h"

#include <memory>

namespace velmora::desk {

bool ShowContactPersonForm(const ContactPersonFormSetup& setup, bool existing) {
  if (setup.data == nullptr || setup.session == nullptr || setup.options == nullptr) return false;
  database::TDATA& data = *setup.data;
  // Editing needs a current row in AP, a new person only a current address.
  if (existing ? (!data.AP->Active() || data.AP->IsEmpty()) : data.CurrentAdressId() <= 0) return false;
  std::unique_ptr<Tfrm_Ansprechpartner> form;
  {
    ui::WaitCursor wait;
    form = std::make_unique<Tfrm_Ansprechpartner>(data, *setup.session, *setup.options, setup.parent);
    form->connectScripts();
    // The call buttons dial through the telephony service while it is enabled.
    if (ActiveTapiServices() != nullptr) {
      // The service is fetched again at the click, as it may have gone since the form was built.
      form->dial = [](const QString& number) {
        if (TTapiServices* tapi = ActiveTapiServices()) tapi->Dial(number);
      };
    }
    try {
      if (existing)
        form->BeginEdit();
      else
        form->BeginNew();
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("EditContactPerson"));
      // BeginEdit or BeginNew may fail after the dataset went into an editing state; without the
      // cancel AP would stay in it.
      if (form->isEditing()) data.AP->Cancel();
      return false;
    }
  }
  if (setup.prepared) setup.prepared(*form);
  form->exec();
  const bool saved = form->saved();
  const int adressId = data.CurrentAdressId();
  if (adressId > 0) data.DoSQL_AP(adressId, QStringLiteral("PRIOR"));
  return saved;
}

void registerContactPersonForm(std::function<QWidget*()> parent, const core::TvelmOptions& options) {
  // options is captured by reference and must outlive the registered editor.
  setContactPersonEditor([parent = std::move(parent), &options](bool existing) {
    ContactPersonFormSetup setup;
    setup.data = database::DATA();
    setup.session = database::SYSTEMDATA();
    setup.options = &options;
    setup.parent = parent ? parent() : nullptr;
    return ShowContactPersonForm(setup, existing);
  });
}

}  // namespace velmora::desk
