/*
 * Shows and edits one complaint: data-bound fields work on the current COMPLIANT row, while the
 * handler combo box and the reason list are filled and read by hand. The caller sets links,
 * reasons and `confirmed`, then calls selectHandler, FillReasonsMenu and ListReasons before the
 * dialog runs. Reasons are added and removed in the database at once; the row itself is posted
 * only by Validate. Every way of closing goes through done, which sends an unchecked OK to the
 * checks and asks before a cancel.
 */
#include "contacts/complaints/qt_complaint.h"

#include "contacts/complaints/complaint_store.h"
#include "contacts/complaints/qt_complaint_reasons.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/rights/common_user_rights.h"
#include "database/rights/system_rights.h"
#include "database/rights/withheld_controls.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "database/strings/direct_mru.h"
#include "database/strings/master_data_objects.h"
#include "database/strings/strings_data.h"
#include "desk/helpers/bubble_helpers.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_combo_box.h"
#include "platform/dataset/widgets/db_date_edit.h"
#include "platform/dataset/widgets/db_memo.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace velmora::contacts {

namespace {

constexpr int kResultList = 13;     // STRINGS OBJECT 58, ID 13: the results
constexpr int kEditorItemTag = -1;  // the menu item that opens the reasons editor
constexpr int kLinkKeyColumn = 1;   // ListView1: the link's OBJ_ID beside its text

QString text(const char* source) { return ui::translate(source); }

using ui::button;

// Both states count, as each holds changes that have not been posted.
bool editing(const dataset::Dataset& set) {
  return set.State() == dataset::DatasetState::dsEdit || set.State() == dataset::DatasetState::dsInsert;
}

}  // namespace

Tqt_complaint::Tqt_complaint(ComplaintDialogContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
  setObjectName(QStringLiteral("qt_complaint"));
  setWindowTitle(text("Reklamation"));
  // Made before buildLayout, which binds the field widgets to this source and gives Ergebnisfld
  // the strings object. Without a data module the source has no dataset.
  source_ = std::make_unique<dataset::DataSource>(context_.data ? context_.data->COMPLIANT : nullptr);
  strings_ = std::make_unique<database::TIBData>();
  database::TSYSTEMDATA* session = context_.session;
  // The transaction is asked of the session whenever it is needed, so none is stored here.
  strings_->setTransactionSource(
      [session]() -> db::Transaction* { return session ? session->IBOTransaction() : nullptr; });
  // Bubble and editor are replaceable functions; these are the defaults, and the code that calls
  // them also accepts an empty one.
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) desk::ShowBubbleBesideControl(*at, title, message);
  };
  editReasons = [this] {
    if (!context_.data) return;
    Tqt_complaint_reasons editor(context_.data->vmStringsData1(), this);
    editor.exec();
  };
  // FormCreate fills and restricts widgets, so the layout has to exist first.
  buildLayout();
  FormCreate();
}

Tqt_complaint::~Tqt_complaint() = default;

void Tqt_complaint::buildLayout() {
  datum = new dataset::DBDateEdit(this);
  datum->setObjectName(QStringLiteral("datum"));
  ab_mitarbeiter = new QComboBox(this);
  ab_mitarbeiter->setObjectName(QStringLiteral("ab_mitarbeiter"));
  produkt = new dataset::DBComboBox(this);
  produkt->setObjectName(QStringLiteral("produkt"));
  Ergebnisfld = new database::tvelmDirectDBMRU(this);
  Ergebnisfld->setObjectName(QStringLiteral("Ergebnisfld"));
  Ergebnisfld->ObjectID = kResultList;
  Ergebnisfld->Caption = text("Positionen");
  Ergebnisfld->Prompt = text("Bitte neues Ergebnis eingeben:");
  Ergebnisfld->StringData = strings_.get();
  vermerk = new dataset::DBMemo(this);
  vermerk->setObjectName(QStringLiteral("vermerk"));
  datum->setDataSource(source_.get());
  datum->setDataField(QStringLiteral("DATUM"));
  produkt->setDataSource(source_.get());
  produkt->setDataField(QStringLiteral("PRODUKT"));
  Ergebnisfld->setDataSource(source_.get());
  Ergebnisfld->setDataField(QStringLiteral("ERGEBNIS"));
  vermerk->setDataSource(source_.get());
  vermerk->setDataField(QStringLiteral("VERMERK"));

  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setHeaderLabels({text("Reklamationsgrund"), QStringLiteral("ID")});
  // The hidden column carries each link's key, which rek_delClick reads back from the selected
  // line.
  ListView1->setColumnHidden(kLinkKeyColumn, true);
  ListView1->setRootIsDecorated(false);
  ListView1->header()->setStretchLastSection(true);
  addreg = new QMenu(this);
  addreg->setObjectName(QStringLiteral("addreg"));
  rek_add = button(this, "rek_add", "&Hinzufügen");
  rek_del = button(this, "rek_del", "Aus Liste &entfernen");
  btn_editreasons = button(this, "btn_editreasons", "&Reklamationsgründe bearbeiten...");
  btn_ok = button(this, "btn_ok", "Weiter");
  btn_cancel = button(this, "btn_cancel", "Zurück");
  // Return in the dialog therefore presses this button.
  btn_ok->setDefault(true);

  auto* reasonButtons = new QVBoxLayout;
  for (QPushButton* b : {rek_add, rek_del, btn_editreasons}) reasonButtons->addWidget(b);
  reasonButtons->addStretch();
  auto* reasonRow = new QHBoxLayout;
  reasonRow->addWidget(ListView1, 1);
  reasonRow->addLayout(reasonButtons);

  auto* fields = new QFormLayout;
  fields->addRow(text("Datum"), datum);
  fields->addRow(text("Mitarbeiter"), ab_mitarbeiter);
  fields->addRow(text("Produkt"), produkt);
  fields->addRow(text("Reklamationsgründe"), reasonRow);
  fields->addRow(text("Ergebnis"), Ergebnisfld);
  fields->addRow(text("Vermerke"), vermerk);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_ok);
  buttons->addWidget(btn_cancel);
  auto* column = new QVBoxLayout(this);
  column->addLayout(fields, 1);
  column->addLayout(buttons);
  resize(520, 480);

  connect(rek_add, &QPushButton::clicked, this, &Tqt_complaint::rek_addClick);
  connect(rek_del, &QPushButton::clicked, this, &Tqt_complaint::rek_delClick);
  connect(btn_editreasons, &QPushButton::clicked, this, &Tqt_complaint::btn_editreasonsClick);
  connect(btn_ok, &QPushButton::clicked, this, &Tqt_complaint::btn_okClick);
  connect(btn_cancel, &QPushButton::clicked, this, &Tqt_complaint::btn_cancelClick);
  // One slot serves both the reasons and the editor entry; it tells them apart by their "tag"
  // property.
  connect(addreg, &QMenu::triggered, this, &Tqt_complaint::reasonChosen);
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &Tqt_complaint::updateReasonButtons);
}

void Tqt_complaint::FormCreate() {
  try {
    fillUsers();
    fillProducts();
    applyRights();
  } catch (const std::exception& e) {
    // A failed fill is logged and the dialog still opens.
    core::ConsoleLogException(e, QStringLiteral(" Tqt_complaint.FormCreate"));
  }
  // Outside the try, so the remove button starts disabled even after a failure.
  updateReasonButtons();
}

void Tqt_complaint::fillUsers() {
  ab_mitarbeiter->clear();
  // Without an open user list the combo box stays empty, and Validate then refuses the complaint
  // for want of a handler.
  if (!context_.session || !context_.session->Mitarbeiter || !context_.session->Mitarbeiter->Active()) return;
  dataset::Dataset& users = *context_.session->Mitarbeiter;
  // The walk moves the cursor of the session's own dataset; there is no copy.
  for (users.First(); !users.Eof(); users.Next()) {
    const QString name = users.fieldByName(QStringLiteral("NAME")).asString() + QLatin1Char(' ') +
                         users.fieldByName(QStringLiteral("VORNAME")).asString();
    // Trimmed because a missing first or last name would leave a space at one end. The user's key
    // travels as item data, where selectHandler finds it.
    ab_mitarbeiter->addItem(name.trimmed(), users.fieldByName(QStringLiteral("MITARBEITER_ID")).value().toInt());
  }
  // Qt selects the first item added to an empty combo box; this clears it, so that nobody is taken
  // as handler by default.
  ab_mitarbeiter->setCurrentIndex(-1);
}

void Tqt_complaint::fillProducts() {
  produkt->clear();
  db::Transaction* work = context_.session ? context_.session->IBOTransaction() : nullptr;
  // Without a transaction the product list stays empty.
  if (!work) return;
  db::Statement names(*work, QStringLiteral("SELECT PRODUKTNAME FROM PRODUKT ORDER BY PRODUKT_ID"));
  db::Cursor cursor = names.openCursor();
  QStringList products;
  while (cursor.fetch()) products << cursor.value(0).toString();
  // Product names only are offered, in key order; the complaint stores the name, not the key.
  produkt->addItems(products);
  produkt->link().refresh();  // the items replaced, the field's text again
}

void Tqt_complaint::applyRights() {
  if (!context_.rights) return;
  // Kept in a member, so the right stays registered after this method returns.
  formRights_ = std::make_unique<database::TvmSystemRights>();
  database::TvmSystemRight* right = formRights_->Add();
  right->RightID = QStringLiteral("#003#STMCOMPLIANTS");
  // The button has to be registered before Apply. Its withheld state is then also what the menu
  // entry and btn_editreasonsClick ask for.
  right->AddComponent(btn_editreasons);
  formRights_->SetUserRights(context_.rights);
  formRights_->Apply();
}

int Tqt_complaint::complaintId() const {
  const dataset::Dataset* compliant = context_.data ? context_.data->COMPLIANT : nullptr;
  // -1 stands for no complaint at hand, and reasonChosen then adds nothing.
  if (!compliant || !compliant->Active() || compliant->IsEmpty()) return -1;
  return compliant->fieldByName(QStringLiteral("COMPLIANT_ID")).value().toInt();
}

// A user missing from the list gives index -1, which clears the selection; the user must then
// choose a handler before OK.
void Tqt_complaint::selectHandler(int userId) { ab_mitarbeiter->setCurrentIndex(ab_mitarbeiter->findData(userId)); }

int Tqt_complaint::handlerId() const {
  return ab_mitarbeiter->currentIndex() < 0 ? -1 : ab_mitarbeiter->currentData().toInt();
}

// ---- reasons ---------------------------------------------------------------

void Tqt_complaint::FillReasonsMenu() {
  // Rebuilt from nothing each time, so reasons deleted in the editor disappear from the menu as
  // well.
  addreg->clear();
  const bool any = reasons && reasons->QueryDataSet().isOpen() && !reasons->QueryDataSet().isEmpty();
  if (!any) {
    AddReasonsMenuItem();
  } else {
    const database::QueryRows& rows = reasons->QueryDataSet();
    for (int row = 0; row < rows.rowCount(); ++row) {
      const QString reason = rows.value(row, QStringLiteral("STR1")).toString();
      // The menu shows "&" as a mnemonic; the text itself travels as data.
      QAction* item = addreg->addAction(QString(reason).replace(u'&', QStringLiteral("&&")));
      // For "Farbe & Form" the entry is labelled "Farbe && Form", while the link gets the text
      // with the single "&".
      item->setData(reason);
      item->setProperty("tag", rows.value(row, QStringLiteral("STR_ID")).toInt());
    }
  }
  // With reasons the button is on; without them it is on only if the caller wants the editor
  // offered, and the menu then holds just that entry. A withheld button is not switched on.
  database::setEnabledUnlessWithheld(rek_add, any || offerEditorWithoutReasons);
  updateReasonButtons();
}

void Tqt_complaint::AddReasonsMenuItem() {
  QAction* item = addreg->addAction(text("&Reklamationsgründe bearbeiten..."));
  item->setProperty("tag", kEditorItemTag);
  // The entry leads to the same editor as the button, so it is disabled under the same right.
  item->setEnabled(!database::isWithheld(btn_editreasons));
}

// Shows the rows the links query holds at this moment and does not refresh it. Clearing the list
// also loses the selection, so the remove button is set again at the end.
void Tqt_complaint::ListReasons() {
  ListView1->clear();
  if (links && links->QueryDataSet().isOpen()) {
    const database::QueryRows& rows = links->QueryDataSet();
    for (int row = 0; row < rows.rowCount(); ++row)
      new QTreeWidgetItem(ListView1, {rows.value(row, QStringLiteral("WERT")).toString(),
                                      rows.value(row, QStringLiteral("OBJ_ID")).toString()});
  }
  updateReasonButtons();
}

void Tqt_complaint::updateReasonButtons() { rek_del->setEnabled(!ListView1->selectedItems().isEmpty()); }

// The point (0, height) is the button's lower left corner, so the menu drops down below it. The
// popup returns at once; the choice arrives in reasonChosen.
void Tqt_complaint::rek_addClick() { addreg->popup(rek_add->mapToGlobal(QPoint(0, rek_add->height()))); }

void Tqt_complaint::reasonChosen(QAction* item) {
  if (!item) return;
  if (item->property("tag").toInt() == kEditorItemTag) {
    // The click handler rebuilds the menu, which can delete `item`, so nothing may use it after
    // this call.
    btn_editreasonsClick();
    return;
  }
  const int id = complaintId();
  if (!links || id < 0) return;
  try {
    // Written to the database now, not on OK. The callers undo it on cancel: a new complaint is
    // deleted with its links, an existing one gets its former links back.
    links->Select_Link = id;
    links->Add(id, item->data().toString());
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqt_complaint.addregClick"));
    ui::showMessage(text("Der Reklamationsgrund konnte nicht hinzugefügt werden."));
  }
  // Reached after a failure too, so the list follows the links query and not the attempted change.
  ListReasons();
}

void Tqt_complaint::rek_delClick() {
  const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
  // An empty selection has to be caught here, as the first selected line is used below.
  if (selected.isEmpty() || !links) return;
  try {
    links->DeleteById(selected.first()->text(kLinkKeyColumn).toInt());
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqt_complaint.rek_delClick"));
    ui::showMessage(text("Der Reklamationsgrund konnte nicht entfernt werden."));
  }
  ListReasons();
}

void Tqt_complaint::btn_editreasonsClick() {
  // Checked again here because the menu entry also ends up in this method.
  if (database::isWithheld(btn_editreasons)) return;
  if (editReasons) editReasons();
  if (reasons) {
    try {
      // The editor may have changed the strings object or its rows, so the reasons are opened
      // again before the menu is rebuilt from them.
      reasons->Open(kComplaintReasons);
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("Tqt_complaint.btn_editreasonsClick"));
    }
  }
  FillReasonsMenu();
}

// ---- checks and closing ----------------------------------------------------

bool Tqt_complaint::Validate() {
  // The three input checks stop at the first gap, point at its widget and return with the row
  // still untouched in edit.
  if (handlerId() < 0) {
    if (bubble)
      bubble(ab_mitarbeiter, text("Mitarbeiter eingeben."),
             text("Bitte gebe einen Mitarbeiter ein, der die Reklamation bearbeitet hat."));
    return false;
  }
  // Trimmed, so a result made only of spaces counts as missing.
  if (Ergebnisfld->currentText().trimmed().isEmpty()) {
    if (bubble)
      bubble(Ergebnisfld, text("Ergebnis auswählen."),
             text("Bitte gebe ein Ergenis an, das beim Kunden erzielt wurde."));
    return false;
  }
  if (ListView1->topLevelItemCount() == 0) {
    if (bubble)
      bubble(ListView1, text("Reklamationsgrund hinzufügen."),
             text("Bitte mindestens einen Reklamationsgrund angeben."));
    return false;
  }
  dataset::Dataset* compliant = context_.data ? context_.data->COMPLIANT : nullptr;
  try {
    if (!compliant || !compliant->Active() || compliant->IsEmpty())
      throw db::ConcurrentChange();  // another user deleted it
    // True therefore means the row is already stored and browsing; whatever follows has to start a
    // new edit to change it.
    postComplaint(*compliant, handlerId());
    return true;
  } catch (const db::ConcurrentChange&) {
    database::answerConcurrentChange();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqt_complaint.Validate"));
    ui::messageDlg(text("Die Reklamation konnte nicht gespeichert werden.") + u'\n' + QString::fromUtf8(e.what()),
                   ui::MessageKind::Error, ui::Button::Ok);
  }
  // Reached only after a failed post. If the row is still in edit this does nothing; otherwise it
  // lets the user go on typing.
  resumeEditing();
  return false;
}

void Tqt_complaint::resumeEditing() {
  dataset::Dataset* compliant = context_.data ? context_.data->COMPLIANT : nullptr;
  // No row or a row already in edit is left alone, so callers need not know which state a failure
  // left behind.
  if (!compliant || !compliant->Active() || compliant->IsEmpty() || editing(*compliant)) return;
  try {
    compliant->Edit();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqt_complaint.resumeEditing"));
  }
}

void Tqt_complaint::btn_okClick() {
  if (!Validate()) return;
  // The row is posted by now, so a refused callback has to bring it back into edit before the
  // dialog continues. An unset callback counts as agreement.
  if (confirmed && !confirmed()) {
    resumeEditing();
    return;
  }
  // Marks the closing as settled, and the base class is called directly, so the override asks
  // nothing more.
  asked_ = true;
  QDialog::done(QDialog::Accepted);
}

// QDialog's reject calls the virtual done, so this button, Escape and the window's close button
// all meet the same question.
void Tqt_complaint::btn_cancelClick() { reject(); }

void Tqt_complaint::done(int result) {
  // An accept that did not come from btn_okClick is turned into one; if the checks pass, that
  // method closes the dialog itself.
  if (result == QDialog::Accepted && !asked_) {
    btn_okClick();  // OK only through the checks
    return;
  }
  if (result != QDialog::Accepted && !asked_) {
    // Declining returns without closing, and with asked_ still false the next attempt asks again.
    if (!ui::confirm(text("Änderungen zurücksetzen?"))) return;
    asked_ = true;
  }
  QDialog::done(result);
}

}  // namespace velmora::contacts
