/*
 * Shows the relationships of the current address and routes buttons, popup entries and double
 * clicks into the same handlers. These take their ids from the current row of the shared
 * SQL_RELATIONSHIP, not from the view, so the view's selection has to be tied to the dataset.
 * Creating, changing and deleting run inside guarded and then call LoadList, which queries the
 * rows again and updates which commands are enabled.
 */
#include "desk/relationships/relationship_page.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/masterdata/dataset_grid.h"
#include "desk/relationships/relationship_columns.h"
#include "desk/relationships/relationship_commands.h"
#include "desk/relationships/relationship_store.h"
#include "desk/sidepages/contact_person_editor.h"
#include "desk/sidepages/contact_person_page.h"
#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/db/error_text.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

QString text(const char* source) { return ui::translate(source); }

// Closed dataset, empty dataset, unknown field and NULL all end as -1, so callers need a single
// test for a negative number.
int intOf(const dataset::Dataset& set, const char* fieldName) {
  if (!set.Active() || set.IsEmpty()) return -1;
  const dataset::Field* field = set.findField(QLatin1String(fieldName));
  return field && !field->isNull() ? int(field->asInteger()) : -1;
}

// Throws instead of returning null; the delete handler calls it inside guarded, so a lost
// connection reaches the user as a message.
db::Transaction& workTransaction() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session == nullptr || session->IBOTransaction() == nullptr)
    throw db::DatabaseError(QStringLiteral("Keine Verbindung zur Mandantendatenbank."));
  return *session->IBOTransaction();
}

void afterWrite() {
  if (database::TSYSTEMDATA* session = database::SYSTEMDATA()) session->AfterWrite();
}

}  // namespace

RelationshipPage::RelationshipPage(Tfrm_kdr1& window, database::TDATA& addressData)
    : QWidget(window.favinfo), window_(window), data_(addressData) {
  setObjectName(QStringLiteral("TabSheet3"));
  buildControls();
  QTabWidget& pages = *window.favinfo;
  QWidget* contacts = window.findChild<QWidget*>(QStringLiteral("tab_ansprechpartner"));
  // A missing contacts page gives -1, which puts this page at position 0; with the contacts at
  // index 2 it goes to 3.
  const int contactsIndex = contacts ? pages.indexOf(contacts) : -1;
  pages.insertTab(contactsIndex + 1, this, text("Beziehungen"));
  // Connected after insertTab, so a currentChanged raised by the insertion itself does not load
  // the list. The signal also fires for other tabs, hence the isShown test.
  connect(&pages, &QTabWidget::currentChanged, this, [this](int) {
    if (isShown()) LoadList();
  });
  connect(&window, &Tfrm_kdr1::addressDataChanged, this, [this] {
    if (isShown()) LoadList();
  });
  // No list has been loaded by the page yet, so the commands start in the state that the dataset
  // has now.
  ds_relationshipDataChange();
}

void RelationshipPage::buildControls() {
  auto* layout = new QVBoxLayout(this);
  cxGridDBTableView2 = new QTableView(this);
  cxGridDBTableView2->setObjectName(QStringLiteral("cxGridDBTableView2"));
  model_ = new RelationshipColumns(data_.SQL_RELATIONSHIP, this);
  showRelationshipColumns(*cxGridDBTableView2, *model_);
  layout->addWidget(cxGridDBTableView2, 1);

  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, const char* caption) {
    auto* b = new QPushButton(text(caption), this);
    b->setObjectName(QLatin1String(name));
    buttons->addWidget(b);
    return b;
  };
  Button5 = button("Button5", "Neu...");
  Button6 = button("Button6", "Löschen");
  Button7 = button("Button7", "Ändern...");
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(Button5, &QPushButton::clicked, this, &RelationshipPage::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &RelationshipPage::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &RelationshipPage::Button7Click);

  pop_relationship = new QMenu(this);
  pop_relationship->setObjectName(QStringLiteral("pop_relationship"));
  // Takes the slot as a member pointer, so that a menu entry runs the very handler of the matching
  // button or of the double click.
  auto entry = [this](const char* name, const char* caption, void (RelationshipPage::*slot)()) {
    QAction* action = pop_relationship->addAction(text(caption));
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  NeueBeziehung1 = entry("NeueBeziehung1", "Neue Beziehung...", &RelationshipPage::Button5Click);
  Beziehungndern1 = entry("Beziehungndern1", "Ändern...", &RelationshipPage::Button7Click);
  Beziehunglschen1 = entry("Beziehunglschen1", "Löschen", &RelationshipPage::Button6Click);
  pop_relationship->addSeparator();
  ZurAdressespringen1 =
      entry("ZurAdressespringen1", "Zur Adresse springen", &RelationshipPage::cxGridDBTableView2DblClick);
  // Checks the rows again right before the menu appears, so its entries match the dataset at that
  // moment.
  connect(pop_relationship, &QMenu::aboutToShow, this, &RelationshipPage::pop_relationshipPopup);
  cxGridDBTableView2->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area such as the table, the requested point is in viewport coordinates; mapping
  // it through the table itself would shift the menu by the headers.
  connect(cxGridDBTableView2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pop_relationship->popup(cxGridDBTableView2->viewport()->mapToGlobal(at)); });
  connect(cxGridDBTableView2, &QAbstractItemView::doubleClicked, this, &RelationshipPage::cxGridDBTableView2DblClick);
  followCurrentRow();
}

// The view's current row is the dataset's: the handlers work on the
// dataset's current row (a new list starts on its first row).
void RelationshipPage::followCurrentRow() {
  // The desk:: qualifier is needed: this member hides the free function of the same name, and
  // without it the call would look up the member.
  desk::followCurrentRow(*cxGridDBTableView2, *data_.SQL_RELATIONSHIP);
  // A reset of the model may bring in or remove all rows, so the commands are enabled or disabled
  // anew.
  connect(model_, &QAbstractItemModel::modelReset, this, &RelationshipPage::ds_relationshipDataChange);
}

RelationshipPage* relationshipPageOf(Tfrm_kdr1& window) {
  return window.findChild<RelationshipPage*>(QStringLiteral("TabSheet3"));
}

// Tells whether this is the selected tab, which can be true while the window itself is hidden.
bool RelationshipPage::isShown() const { return window_.favinfo->currentWidget() == this; }

bool RelationshipPage::hasRows() const {
  const dataset::Dataset& set = *data_.SQL_RELATIONSHIP;
  return set.Active() && !set.IsEmpty();
}

int RelationshipPage::currentInt(const char* fieldName) const { return intOf(*data_.SQL_RELATIONSHIP, fieldName); }
int RelationshipPage::cardInt(const char* fieldName) const { return intOf(*data_.ADRESSE, fieldName); }

QString RelationshipPage::cardName() const {
  const dataset::Dataset& card = *data_.ADRESSE;
  const dataset::Field* name = card.Active() ? card.findField(QStringLiteral("InfoAdrBezeichnung")) : nullptr;
  // FIRMA and FIRMA2 joined: no blank after a name without a second line.
  return name ? name->asString().trimmed() : QString();
}

// A std::exception ends here, so the caller carries on after a failed work and can still reload
// the list. Statements that depend on success must stand inside work or test a flag set by it. The
// place goes to the log only; the message box shows the text made from the exception.
void RelationshipPage::guarded(const char* place, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QLatin1String(place));
    ui::messageBox(ui::MessageKind::Error, QString(), db::userMessage(e), ui::Button::Ok);
  }
}

void RelationshipPage::LoadList() {
  guarded("Tfrm_kdr1.favinfoChange", [this] {
    ui::WaitCursor hourglass;
    LoadAddressRelationships(data_, data_.CurrentAdressId());
    data_.SQL_RELATIONSHIP->FetchAll();
  });
  // Outside guarded on purpose of order: after a failed load the commands still have to match
  // whatever the dataset holds.
  ds_relationshipDataChange();
}

// Button5 and NeueBeziehung1 are not in the list, because a new relationship needs no current row.
void RelationshipPage::ds_relationshipDataChange() {
  const bool rows = hasRows();
  for (QObject* command :
       std::initializer_list<QObject*>{Button6, Button7, Beziehungndern1, Beziehunglschen1, ZurAdressespringen1})
    window_.enableComponent(command, rows);
}

void RelationshipPage::pop_relationshipPopup() { ds_relationshipDataChange(); }

void RelationshipPage::Button5Click() {
  const int adressId = data_.CurrentAdressId();
  if (adressId <= 0) return;
  // The result is not needed: the list is loaded again after saving, cancelling and failing alike.
  guarded("Tfrm_kdr1.Button5Click", [&] { NewRelationship(adressId, cardInt("TYP"), cardName(), &window_); });
  LoadList();
}

void RelationshipPage::Button7Click() {
  if (!hasRows()) return;
  // Taken before the dialog, because EditRelationship reopens the dataset this id comes from. That
  // is also why LoadList has to run even after a cancelled edit.
  const int relationshipId = currentInt("RELATIONSHIP_ID");
  guarded("Tfrm_kdr1.Button7Click", [&] { EditRelationship(relationshipId, cardInt("TYP"), cardName(), &window_); });
  LoadList();
}

void RelationshipPage::Button6Click() {
  if (!hasRows()) return;
  // The delete goes by chain, not by row key, so it also removes the reverse row that the
  // partner's list shows.
  const int chain = currentInt("CHAIN");
  guarded("Tfrm_kdr1.Button6Click", [&] {
    // This return leaves the lambda only; LoadList below still runs after a "no".
    if (!ui::confirm(text("Möchten Sie diese Beziehung wirklich entfernen?"))) return;
    DeleteRelationshipChain(workTransaction(), chain);
    afterWrite();
  });
  LoadList();
}

void RelationshipPage::cxGridDBTableView2DblClick() {
  if (!hasRows()) return;
  // Both ids are copied before the jump, since a refresh of the card reloads the list while this
  // page is shown, and the current row would then be another one.
  const int partner = currentInt("ID2");
  const int person = currentInt("ID3");
  // Stays false when GotoAdresse throws, so that no contact person is opened on the wrong card.
  bool reached = false;
  guarded("Tfrm_kdr1.cxGridDBTableView2DblClick", [&] {
    ui::WaitCursor hourglass;
    reached = data_.GotoAdresse(partner);
  });
  // A relationship to a contact person of a company opens that person.
  if (!reached || person < 0 || cardInt("TYP") != 0) return;
  // From here the card stands on the partner, so the TYP tested above was the partner's and not
  // that of the address the user came from.
  if (!hasContactPersonEditor()) {
    selectContactPerson(window_, person);
    return;
  }
  guarded("Tfrm_kdr1.cxGridDBTableView2DblClick", [&] {
    // EditContactPerson gets no id, so the person has to be set before it is called. DoSQL_AP
    // follows for the partner once the editor has returned.
    data_.AP_SetId(person);
    EditContactPerson(true);
    data_.DoSQL_AP(partner, QStringLiteral("PRIOR"));
  });
}

}  // namespace velmora::desk
