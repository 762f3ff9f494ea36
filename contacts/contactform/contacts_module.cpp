#include "contacts/contactform/contacts_module.h"

#include "contacts/complaints/contact_complaints.h"
#include "contacts/contactform/show_contacts.h"
#include "contacts/docstore/document_store_module.h"
#include "contacts/docstore/layout_copies.h"
#include "contacts/docstore/velm_document.h"
#include "contacts/processactions/process_actions.h"
#include "contacts/processmenu/process_management.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "core/word/velm_msword.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "database/strings/strings_data.h"
#include "desk/desktops/layout_documents.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_rules.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/office/uno/libreoffice.h"

#include <QObject>

#include <memory>
#include <utility>

namespace velmora::contacts {

namespace {

std::function<void(int)>& newAppointmentAction() {
  static std::function<void(int)> action;
  return action;
}

// GESPROCHENMIT of the current contact as a contact person's key; -1 when
// null or not a key.
int personOfCurrentContact() {
  database::TDATA* data = database::DATA();
  if (!data || !data->KONTAKT->Active() || data->KONTAKT->IsEmpty()) return -1;
  const db::Value person = data->KONTAKT->fieldByName(QStringLiteral("GESPROCHENMIT")).value();
  bool numeric = false;
  const int apId = person.isNull() ? -1 : person.toString().trimmed().toInt(&numeric);
  return numeric ? apId : -1;
}

// The program's one visible word processor, started at its first use and
// kept (a later start after the user closed it starts a new one).
bool openVisibly(const QString& path) {
  static std::unique_ptr<office::WordProcessor> wordProcessor;
  try {
    bool alive = false;
    if (wordProcessor) try {
        wordProcessor->version();
        alive = true;
      } catch (const std::exception&) {
        // The user ended it: a new one is started.
      }
    if (!alive) {
      office::LibreOfficeOptions options;
      options.headless = false;
      wordProcessor = office::startLibreOffice(options);
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.btn_wordopenClick"));
    wordProcessor.reset();
    return false;
  }
  core::TWordCommunic word(wordProcessor.get());
  word.FileName = path;
  if (!word.OpenDocument()) return false;
  word.MaximizeWindow();
  return word.ShowWord();
}

// What the contact form of one main window lives on, kept as the window's
// child: the form is made once and lives as long as the window.
class ContactsOfWindow : public QObject {
 public:
  explicit ContactsOfWindow(desk::Tfrm_kdr1& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("ContactsOfWindow"));
    management_.OnNewCompliant = [this](const TProcessAction&) {
      if (database::TDATA* data = database::DATA()) NewContactComplaint(complaintContext(), data->CurrentAdressId());
    };
    strings_.setTransactionSource([]() -> db::Transaction* {
      database::TSYSTEMDATA* session = database::SYSTEMDATA();
      return session ? session->IBOTransaction() : nullptr;
    });
    bindProcessActions(management_, window_);
    if (newAppointmentAction())
      management_.OnNewAppointment = [](const TProcessAction&) { newAppointmentAction()(personOfCurrentContact()); };
  }

  ContactFormOpener& opener() {
    if (!opener_) opener_ = std::make_unique<ContactFormOpener>(context(), &window_);
    return *opener_;
  }

 private:
  ContactFormContext context() {
    ContactFormContext c;
    c.data = database::DATA();
    c.session = database::SYSTEMDATA();
    c.procedures = database::db_STOREDPROC();
    c.documents = documentStore();
    c.strings = &strings_;
    c.rights = window_.session().userRights();
    c.options = &window_.session().options();
    c.management = &management_;
    c.workstationKey = [this] { return desk::workstationKey(window_.session().currentUserName()); };
    c.runFolderSweep = [this] {
      if (window_.session().options().DocAutoArchive)
        if (TvelmDocument* store = documentStore()) store->WriteBackDocuments();
    };
    c.openInWordProcessor = &openVisibly;
    // The events of "Kontakt" run through the script manager when one is installed.
    c.scriptEvent = [](const QString& object, const QString& event) {
      core::TvelmScripts* scripts = core::GetScriptsService();
      return scripts == nullptr || scripts->ExecuteEvent(object, event);
    };
    c.editComplaint = [this](int kontaktId) { EditContactComplaint(complaintContext(), kontaktId); };
    c.assistantSays = [](const QString& gesture, const QString& text) {
      if (database::TDATA* data = database::DATA(); data && data->hooks.assistantSays)
        data->hooks.assistantSays(gesture, text);
    };
    return c;
  }

  ComplaintContext complaintContext() {
    ComplaintContext c = programComplaintContext(window_.session().userRights());
    c.owner = &window_;
    return c;
  }

  desk::Tfrm_kdr1& window_;
  database::TIBData strings_;
  // The follow-up actions the program can carry out; the parts that bring
  // appointments, relations, complaints and letters set their handlers.
  TvmProcessManagement management_;
  std::unique_ptr<ContactFormOpener> opener_;
};

ContactsOfWindow& contactsOf(desk::Tfrm_kdr1& window) {
  if (auto* existing =
          window.findChild<ContactsOfWindow*>(QStringLiteral("ContactsOfWindow"), Qt::FindDirectChildrenOnly))
    return *existing;
  return *new ContactsOfWindow(window);
}

}  // namespace

void setNewAppointmentAction(std::function<void(int apId)> action) { newAppointmentAction() = std::move(action); }

void registerContactsModule() {
  registerDocumentStore([] { return sessionDocumentStoreContext(desk::workstationKey); });
  // The desktop layouts are documents of the document store.
  desk::setLayoutDocumentStore(layoutDocumentsIn([] { return documentStore(); }));
  const auto showContacts = [](desk::Tfrm_kdr1& window) { contactsOf(window).opener().ShowContacts(false); };
  desk::registerMainWindowCommand(QStringLiteral("btn_kontakt"), showContacts);
  desk::registerMainWindowCommand(QStringLiteral("KontaktefrdiesenKundenansehen1"), showContacts);
  desk::registerMainWindowCommand(QStringLiteral("NeuerKontakt1"),
                                  [](desk::Tfrm_kdr1& window) { contactsOf(window).opener().ShowContacts(true); });
}

}  // namespace velmora::contacts
