/*
 * Shows the contact history of the current address on a list page with a body preview, and edits
 * one contact on a second page. KONTAKT is the shared state: the grid's current row moves it, and
 * both the preview and the bound edit fields read the row it stands on. PrepareForm must run for
 * each address after construction, as it applies rights, view settings and the list. Closing first
 * settles an open edit, then stores the view settings, runs the folder sweep and reports the end
 * to the script host.
 */
#include "contacts/contactform/frm_kontakt.h"

#include "contacts/contactrows/contact_rows.h"
#include "contacts/docstore/velm_document.h"
#include "contacts/processmenu/process_management.h"
#include "contacts/processmenu/process_menue.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/rights/common_user_rights.h"
#include "database/rights/system_rights.h"
#include "database/rights/withheld_controls.h"
#include "database/strings/direct_mru.h"
#include "desk/helpers/bubble_helpers.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_date_edit.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/registry/registry.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QFormLayout>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace velmora::contacts {

namespace {

using ui::button;

// Grid columns; the last three are hidden.
enum GridColumn { ColCreated, ColKind, ColReason, ColPerson, ColResult, ColDate, ColId, ColCount };

// Percent, used when the workstation has no usable zoom stored. It is not one of the steps of
// cycleZoom, so the first click from 80 goes to 100.
constexpr int kDefaultZoom = 80;

}  // namespace

// The order of the steps matters: buildLayout creates the buttons that the process menu and
// buildRights are then handed, and the pages that showPage switches. No contacts are loaded here;
// that is left to PrepareForm.
Tfrm_kontakt::Tfrm_kontakt(ContactFormContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), preview_(std::make_unique<QTextDocument>()) {
  setObjectName(QStringLiteral("frm_kontakt"));
  setWindowTitle(ui::translate("Kontakte"));
  // A replaceable function, so a caller can set its own after construction. By default the bubble
  // points just inside the control's top left corner, in screen coordinates.
  showBubble = [](const QWidget& control, const QString& title, const QString& text) {
    const QPoint corner = control.mapToGlobal(QPoint(10, 3));
    desk::ShowBubbleAtPoint(corner.x(), corner.y(), title, text);
  };
  try {
    buildLayout();
    // The transaction is asked for through a function when the menu needs it, so none has to exist
    // while the form is being built.
    process_ = std::make_unique<TvmProcessMenue>(
        [this]() -> db::Transaction* { return context_.data ? context_.data->KONTAKT->transaction() : nullptr; });
    process_->StringData = context_.strings;
    process_->Button = btn_process;
    process_->Items = TvmProcessMenue::contactFormItems();
    process_->Items[3].Visible = false;  // "Neuer Auftrag"
    // Without a process management only the two actions Done and NotReached count as available;
    // with one, its handlers decide.
    process_->ActionAvailable = [this](int actionId) {
      return context_.management ? context_.management->handles(actionId)
                                 : actionId == processaction::Done || actionId == processaction::NotReached;
    };
    buildRights();
    showPage(ListPage);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tfrm_kontakt.FormCreate"));
  }
}

Tfrm_kontakt::~Tfrm_kontakt() = default;

// Builds both pages, then binds the fields and connects the signals. The list page must be added
// to pages_ before the edit page, because showPage and currentPage use the Page value as the index
// in the stack.
void Tfrm_kontakt::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  pages_ = new QStackedWidget(this);
  layout->addWidget(pages_);

  // The list page: the contacts above (or beside) the body preview.
  auto* list = new QWidget(pages_);
  auto* listLayout = new QVBoxLayout(list);
  auto* splitter = new QSplitter(Qt::Horizontal, list);
  splitter_ = splitter;
  splitter->setObjectName(QStringLiteral("splitter"));
  cxGrid1 = new QTreeWidget(splitter);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1->setColumnCount(ColCount);
  cxGrid1->setHeaderLabels({ui::translate("Erstellt am"), ui::translate("Art"), ui::translate("Grund"),
                            ui::translate("Ansprechpartner"), ui::translate("Ergebnis"), ui::translate("Datum"),
                            QStringLiteral("KONTAKT_ID")});
  // The hidden columns still carry data: ColId holds the contact's key, from which a change of the
  // current row finds the record.
  for (int c : {ColResult, ColDate, ColId}) cxGrid1->hideColumn(c);
  cxGrid1->setColumnWidth(ColCreated, 91);
  cxGrid1->setColumnWidth(ColKind, 120);
  cxGrid1->setColumnWidth(ColReason, 250);
  cxGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  previews = new QStackedWidget(splitter);
  kontakt_view = new QTextBrowser(previews);
  kontakt_view->setObjectName(QStringLiteral("kontakt_view"));
  // The text view and the page view share this one document. showBody fills it once, and switching
  // between the views loads nothing again.
  kontakt_view->setDocument(preview_.get());
  // The preview widget does not take ownership of the printer it is given, so the form keeps it as
  // a member. Nothing is sent to paper through it; printBody uses a printer of its own.
  previewPrinter_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
  kontakt_pages = new QPrintPreviewWidget(previewPrinter_.get(), previews);
  kontakt_pages->setObjectName(QStringLiteral("kontakt_pages"));
  connect(kontakt_pages, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* printer) { preview_->print(printer); });
  previews->addWidget(kontakt_view);
  previews->addWidget(kontakt_pages);
  // A click into the pages changes the zoom.
  for (QWidget* view : kontakt_pages->findChildren<QWidget*>()) view->installEventFilter(this);
  listLayout->addWidget(splitter, 1);

  auto* options = new QHBoxLayout;
  chk_showdocs = new QCheckBox(ui::translate("Dokumente einblenden"), list);
  chk_autodoc = new QCheckBox(ui::translate("Automatisch erstes Dokument einblenden"), list);
  chk_autosize = new QCheckBox(ui::translate("Automatische Fentergröße"), list);
  chk_vertical = new QCheckBox(ui::translate("Vertikale Ansicht"), list);
  for (QCheckBox* box : {chk_showdocs, chk_autodoc, chk_autosize, chk_vertical}) options->addWidget(box);
  options->addStretch(1);
  listLayout->addLayout(options);
  auto* listButtons = new QHBoxLayout;
  btn_nap = button(list, "btn_nap", "Neu...");
  SpeedButton16 = button(list, "SpeedButton16", "Ändern / Anzeigen...");
  btn_kdel = button(list, "btn_kdel", "Löschen");
  btn_kprint = button(list, "btn_kprint", "Drucken...");
  btn_close = button(list, "btn_close", "Schließen");
  btn_pageview = button(list, "btn_pageview", "Seitenansicht");
  btn_textview = button(list, "btn_textview", "Textansicht");
  for (QPushButton* b : {btn_nap, SpeedButton16, btn_kdel, btn_kprint, btn_pageview, btn_textview})
    listButtons->addWidget(b);
  listButtons->addStretch(1);
  listButtons->addWidget(btn_close);
  listLayout->addLayout(listButtons);
  pages_->addWidget(list);

  // The edit page.
  auto* edit = new QWidget(pages_);
  auto* editLayout = new QVBoxLayout(edit);
  auto* fields = new QFormLayout;
  konaktart = new database::tvelmDirectDBMRU(edit);
  konaktart->setObjectName(QStringLiteral("konaktart"));
  konaktart->ObjectID = 4;
  konaktart->Caption = ui::translate("Kontaktarten bearbeiten");
  konaktart->Prompt = ui::translate("Bitte neue Kontaktart eingeben:");
  konaktart->FixedItems = {ui::translate("Telefonat"),  ui::translate("Besuch"), ui::translate("Brief"),
                           ui::translate("Fax"),        ui::translate("EMail"),  ui::translate("Info"),
                           ui::translate("Dokument(e)")};
  k_grund = new database::tvelmDirectDBMRU(edit);
  k_grund->setObjectName(QStringLiteral("k_grund"));
  k_grund->ObjectID = 2;
  k_grund->Caption = ui::translate("Kontaktgrund bearbeiten");
  k_grund->Prompt = ui::translate("Bitte neuen Kontaktgrund eingeben:");
  // Both lists take their entries from the same strings source; PrepareForm reads them with
  // RefreshItems.
  for (database::tvelmDirectDBMRU* mru : {konaktart, k_grund}) mru->StringData = context_.strings;
  kontakt_datum = new dataset::DBDateEdit(edit);
  kontakt_datum->setObjectName(QStringLiteral("kontakt_datum"));
  cb_user = new QComboBox(edit);
  cb_user->setObjectName(QStringLiteral("cb_user"));
  cb_person = new QComboBox(edit);
  cb_person->setObjectName(QStringLiteral("cb_person"));
  btn_person = button(edit, "btn_person", "...");
  auto* personRow = new QHBoxLayout;
  personRow->addWidget(cb_person, 1);
  personRow->addWidget(btn_person);
  lbl_personinfo = new QLabel(edit);
  btn_process = button(edit, "btn_process", "Neuer Termin");
  fields->addRow(ui::translate("Kontaktart"), konaktart);
  fields->addRow(ui::translate("Kontaktgrund"), k_grund);
  fields->addRow(ui::translate("Datum"), kontakt_datum);
  fields->addRow(ui::translate("Mitarbeiter"), cb_user);
  fields->addRow(ui::translate("Ansprechpartner"), personRow);
  fields->addRow(QString(), lbl_personinfo);
  fields->addRow(ui::translate("Vorgang"), btn_process);
  editLayout->addLayout(fields);

  edit_tabs = new QTabWidget(edit);
  kontakt_edit = new QTextEdit(edit_tabs);
  kontakt_edit->setObjectName(QStringLiteral("kontakt_edit"));
  edit_tabs->addTab(kontakt_edit, ui::translate("Kontaktinhalt"));
  auto* docs = new QWidget(edit_tabs);
  auto* docsLayout = new QVBoxLayout(docs);
  doc_list = new QTreeWidget(docs);
  doc_list->setObjectName(QStringLiteral("doc_list"));
  doc_list->setColumnCount(2);
  doc_list->setHeaderLabels({ui::translate("Dokumentname"), ui::translate("Dateiname")});
  doc_list->setColumnWidth(0, 320);
  doc_list->setColumnWidth(1, 200);
  doc_list->setRootIsDecorated(false);
  docsLayout->addWidget(doc_list, 1);
  auto* docButtons = new QHBoxLayout;
  Button1 = button(docs, "Button1", "Hinzufügen...");
  btn_docopen = button(docs, "btn_docopen", "Anzeigen");
  btn_docdel = button(docs, "btn_docdel", "Löschen");
  Button2 = button(docs, "Button2", "Aktualisieren");
  for (QPushButton* b : {Button1, btn_docopen, btn_docdel, Button2}) docButtons->addWidget(b);
  docButtons->addStretch(1);
  docsLayout->addLayout(docButtons);
  edit_tabs->addTab(docs, ui::translate("Dokumente"));
  editLayout->addWidget(edit_tabs, 1);
  auto* editButtons = new QHBoxLayout;
  btn_wordopen = button(edit, "btn_wordopen", "In Word öffnen...");
  btn_wordopen->setEnabled(bool(context_.openInWordProcessor));
  wordWatcher_ = new QFileSystemWatcher(this);
  btn_save = button(edit, "btn_save", "Weiter");
  btn_revert = button(edit, "btn_revert", "Zurück");
  editButtons->addWidget(btn_wordopen);
  editButtons->addStretch(1);
  editButtons->addWidget(btn_revert);
  editButtons->addWidget(btn_save);
  editLayout->addLayout(editButtons);
  pages_->addWidget(edit);
  resize(980, 640);

  // The three fields are bound to the same KONTAKT dataset that selectContact moves, so the edit
  // page shows the row chosen in the list without any copying. Without a data module they stay
  // unbound and the rest of the form is still built.
  if (context_.data) {
    source_ = std::make_unique<dataset::DataSource>(context_.data->KONTAKT);
    konaktart->setDataSource(source_.get());
    konaktart->setDataField(QStringLiteral("KONTAKTART"));
    k_grund->setDataSource(source_.get());
    k_grund->setDataField(QStringLiteral("GRUND"));
    kontakt_datum->setDataSource(source_.get());
    kontakt_datum->setDataField(QStringLiteral("KONTAKTDATUM"));
  }

  connect(btn_nap, &QPushButton::clicked, this, &Tfrm_kontakt::btn_napClick);
  connect(SpeedButton16, &QPushButton::clicked, this, &Tfrm_kontakt::SpeedButton16Click);
  connect(btn_kdel, &QPushButton::clicked, this, &Tfrm_kontakt::DeleteKontakt);
  connect(btn_kprint, &QPushButton::clicked, this, &Tfrm_kontakt::printBody);
  connect(btn_close, &QPushButton::clicked, this, &QDialog::close);
  connect(btn_pageview, &QPushButton::clicked, this, [this] { setPageView(true); });
  connect(btn_textview, &QPushButton::clicked, this, [this] { setPageView(false); });
  connect(btn_person, &QPushButton::clicked, this, &Tfrm_kontakt::personButtonClick);
  connect(btn_wordopen, &QPushButton::clicked, this, &Tfrm_kontakt::btn_wordopenClick);
  connect(wordWatcher_, &QFileSystemWatcher::fileChanged, this, &Tfrm_kontakt::wordFileSaved);
  connect(btn_save, &QPushButton::clicked, this, [this] { saveClick(); });
  connect(btn_revert, &QPushButton::clicked, this, [this] { RevertEdit(); });
  connect(Button1, &QPushButton::clicked, this, &Tfrm_kontakt::Button1Click);
  connect(btn_docopen, &QPushButton::clicked, this, &Tfrm_kontakt::btn_docopenClick);
  connect(btn_docdel, &QPushButton::clicked, this, &Tfrm_kontakt::btn_docdelClick);
  connect(Button2, &QPushButton::clicked, this, &Tfrm_kontakt::Button2Click);
  connect(doc_list, &QTreeWidget::itemSelectionChanged, this, &Tfrm_kontakt::updateDocumentButtons);
  connect(doc_list, &QTreeWidget::itemDoubleClicked, this, [this] { btn_docopenClick(); });
  connect(cb_person, &QComboBox::currentIndexChanged, this, &Tfrm_kontakt::ShowContactPersonInfo);
  connect(chk_showdocs, &QCheckBox::toggled, this, &Tfrm_kontakt::ShowAddressDocuments);
  connect(chk_vertical, &QCheckBox::toggled, this, [splitter](bool vertical) {
    // Vertical: the list left, 377 pixels wide; horizontal: above, 225 high.
    splitter->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
    const int whole = vertical ? splitter->width() : splitter->height();
    const int listSize = vertical ? 377 : 225;
    // The preview gets what the list leaves, but never a smaller share than the list. A width of
    // 980 gives 377 and 603; a width of 600 gives 377 and 377, which the splitter scales down to
    // equal halves.
    splitter->setSizes({listSize, qMax(whole - listSize, listSize)});
  });
  // The current item is null when the grid is emptied, which must not move the dataset. A child
  // row stands for its contact, so the key is taken from the parent.
  connect(cxGrid1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    QTreeWidgetItem* contact = item->parent() ? item->parent() : item;
    selectContact(contact->text(ColId).toInt());
  });
  // A double click must not get round a disabled button, whether a missing right or an empty list
  // disabled it. Child rows have no contact of their own to edit and are passed over.
  connect(cxGrid1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (!item->parent() && SpeedButton16->isEnabled()) SpeedButton16Click();
  });
  connect(kontakt_pages, &QPrintPreviewWidget::previewChanged, this, [] {});
}

// Ties each right to the button it guards, across both pages: the KM rights to the contact
// buttons, the DM rights to the document buttons. Nothing is switched here; PrepareForm applies
// the rights once it has the user's.
void Tfrm_kontakt::buildRights() {
  formRights_ = std::make_unique<database::TvmSystemRights>();
  const struct {
    const char* right;
    QWidget* control;
  } guarded[] = {{"#003#KMADD", btn_nap},      {"#003#KMEDIT", SpeedButton16}, {"#003#KMDEL", btn_kdel},
                 {"#003#KMPRINT", btn_kprint}, {"#003#DMVIEW", btn_docopen},   {"#003#DMADD", Button1},
                 {"#003#DMDEL", btn_docdel}};
  for (const auto& g : guarded) {
    database::TvmSystemRight* entry = formRights_->Add();
    entry->RightID = QString::fromLatin1(g.right);
    entry->AddComponent(g.control);
  }
}

// Brings the form up to date for the current address. Rights come first, because the list buttons
// are set afterwards through setEnabledUnlessWithheld. The view settings come before LoadContacts,
// which reads chk_showdocs and draws the body in the view they chose. An exception from any step
// is logged and skips the steps after it.
void Tfrm_kontakt::PrepareForm() {
  try {
    // With no rights object nothing is applied, so every button stays as granted.
    if (context_.rights) {
      formRights_->SetUserRights(context_.rights);
      formRights_->Apply();
    }
    LoadViewSettings();
    konaktart->RefreshItems();
    k_grund->RefreshItems();
    process_->CreatePopMenu();
    LoadContacts();
    showPage(ListPage);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.PrepareForm"));
  }
}

int Tfrm_kontakt::currentAdressId() const { return context_.data ? context_.data->CurrentAdressId() : -1; }

// Opens KONTAKT for the address, collects the names of its contact persons and fills the grid from
// a separate, lighter query. Both must cover the same address, since a grid row finds its record
// in KONTAKT by key. An error while opening the datasets goes to the caller; an error in the list
// query is logged here, and the form goes on with an empty grid.
void Tfrm_kontakt::LoadContacts() {
  if (!context_.data) return;
  const int adressId = currentAdressId();
  // KONTAKT reads a row with its body only when it is reached; the grid
  // lists the same rows without the bodies, so that a long history shows at
  // once.
  context_.data->DoSql_Kontakt(adressId);
  context_.data->DoSQL_AP(adressId, QStringLiteral("PRIOR"));
  // Keyed by AP_ID as text, because GESPROCHENMIT is looked up as text too. The trim drops the
  // blank left by a missing part of the name: an empty first name with "Meier" gives "Meier".
  QHash<QString, QString> personNames;
  dataset::Dataset& persons = *context_.data->SQL_AP;
  for (persons.First(); !persons.Eof(); persons.Next())
    personNames.insert(persons.fieldByName(QStringLiteral("AP_ID")).asString(),
                       QString(persons.fieldByName(QStringLiteral("VORNAME")).asString() + QLatin1Char(' ') +
                               persons.fieldByName(QStringLiteral("NACHNAME")).asString())
                           .trimmed());
  cxGrid1->clear();
  try {
    db::Statement list(*context_.data->KONTAKT->transaction(), context_.data->ContactListSql());
    list.setParam(QStringLiteral("ID"), adressId);
    db::Cursor cursor = list.openCursor();
    // The grid's columns from the list's, looked up once.
    const struct {
      int column;
      int from;
    } columns[] = {{ColKind, cursor.columnIndex(QStringLiteral("KONTAKTART"))},
                   {ColReason, cursor.columnIndex(QStringLiteral("GRUND"))},
                   {ColResult, cursor.columnIndex(QStringLiteral("ERGEBNIS"))},
                   {ColDate, cursor.columnIndex(QStringLiteral("KONTAKTDATUM"))},
                   {ColId, cursor.columnIndex(QStringLiteral("KONTAKT_ID"))}};
    const int created = cursor.columnIndex(QStringLiteral("CREATED"));
    const int person = cursor.columnIndex(QStringLiteral("GESPROCHENMIT"));
    const QLocale locale;
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    QList<QTreeWidgetItem*> items;
    // The rows are collected first and added in one call, so the grid is not updated once per
    // contact of a long history.
    while (cursor.fetch()) {
      auto* item = new QTreeWidgetItem;
      item->setText(ColCreated, locale.toString(cursor.value(created).toDate(), dateFormat));
      for (const auto& c : columns) item->setText(c.column, cursor.value(c.from).toString());
      // A contact whose person is not among those of the address gets an empty cell.
      item->setText(ColPerson, personNames.value(cursor.value(person).toString()));
      items.append(item);
    }
    cxGrid1->addTopLevelItems(items);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.LoadContacts"));
  }
  // Emptying the grid also removed the child rows, and the check box signals only a change of its
  // state, so the documents have to be asked for again here.
  if (chk_showdocs->isChecked()) ShowAddressDocuments(true);
  // Making the first row current also runs selectContact through currentItemChanged, which places
  // KONTAKT on the same contact.
  if (cxGrid1->topLevelItemCount() > 0) cxGrid1->setCurrentItem(cxGrid1->topLevelItem(0));
  enableListButtons();
  // Needed for an address without contacts: no row becomes current then, and the preview would go
  // on showing the body of the address before.
  showBody();
}

// Moves KONTAKT to the contact and shows its body. While a record is being edited or inserted the
// call does nothing, as locating another row would leave the one in work.
void Tfrm_kontakt::selectContact(int kontaktId) {
  if (!context_.data) return;
  dataset::Dataset& kontakt = *context_.data->KONTAKT;
  if (kontakt.State() != dataset::DatasetState::dsBrowse) return;
  kontakt.Locate(QStringLiteral("KONTAKT_ID"), kontaktId);
  showBody();
}

// Changing, deleting and printing need a contact; a new one needs only an address, whose key must
// be above 0. currentAdressId gives -1 without a data module, which disables "Neu..." as well.
void Tfrm_kontakt::enableListButtons() {
  const bool rows = context_.data && context_.data->KONTAKT->Active() && !context_.data->KONTAKT->IsEmpty();
  for (QWidget* b : {SpeedButton16, btn_kdel, btn_kprint}) database::setEnabledUnlessWithheld(b, rows);
  database::setEnabledUnlessWithheld(btn_nap, currentAdressId() > 0);
}

// Clears the document before it looks at the dataset, so that an empty or closed KONTAKT leaves a
// blank preview.
void Tfrm_kontakt::showBody() {
  preview_->clear();
  if (context_.data && context_.data->KONTAKT->Active() && !context_.data->KONTAKT->IsEmpty())
    richtext::loadStoredText(storedBody(context_.data->KONTAKT->fieldByName(QStringLiteral("KONTAKTINHALT"))),
                             *preview_);
  refreshPreview();
}

// Skipped in the text view, which follows the document by itself. The pages are painted only on
// request, so setPageView calls this too and catches up with bodies loaded in the meantime.
void Tfrm_kontakt::refreshPreview() {
  if (!pageView_) return;
  kontakt_pages->updatePreview();
  kontakt_pages->setCurrentPage(1);
  showPagesFromTheTop();
}

void Tfrm_kontakt::showPagesFromTheTop() {
  // The preview centres the page it shows; the text begins at its top left.
  if (auto* view = kontakt_pages->findChild<QGraphicsView*>()) {
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
  }
}

// The form is kept and shown again, so this runs at every showing and OnInit pairs with the OnEnd
// of closeEvent. The split is set anew because sizes set while the form was hidden may have been
// measured before the splitter was laid out.
void Tfrm_kontakt::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fireScript("OnInit");
  const int list = chk_vertical->isChecked() ? 377 : 225;
  const int whole = chk_vertical->isChecked() ? splitter_->width() : splitter_->height();
  splitter_->setSizes({list, qMax(whole - list, list)});
  refreshPreview();
}

// Only watches the press: the event is passed on, so the preview still handles it. In the text
// view the zoom is left alone.
bool Tfrm_kontakt::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && pageView_) cycleZoom();
  return QDialog::eventFilter(watched, event);
}

// Sets pageView_ before refreshing, because refreshPreview returns at once while it is false.
void Tfrm_kontakt::setPageView(bool on) {
  pageView_ = on;
  previews->setCurrentWidget(on ? static_cast<QWidget*>(kontakt_pages) : kontakt_view);
  refreshPreview();
}

// Steps up to the next of 75 and 100, and from 100 back to 50. A stored 80 goes to 100, then 50,
// 75 and 100 again. The hand cursor shows as long as the next click enlarges.
void Tfrm_kontakt::cycleZoom() {
  zoom_ = zoom_ < 75 ? 75 : zoom_ < 100 ? 100 : 50;
  kontakt_pages->setZoomFactor(zoom_ / 100.0);
  kontakt_pages->setCursor(zoom_ < 100 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // A new zoom changes the scroll ranges, so the view is put back to the top left.
  showPagesFromTheTop();
}

void Tfrm_kontakt::printBody() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  // The upper limit is kept at 1 or more, so that the dialog gets a valid page range.
  dialog.setMinMax(1, qMax(1, preview_->pageCount()));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
  if (dialog.exec() == QDialog::Accepted) preview_->print(&printer);
}

// Gives an empty string when there is no workstation key or it cannot be opened. LoadViewSettings
// relies on that to fall back to its defaults.
QString Tfrm_kontakt::workstationValue(const char* name) const {
  if (!context_.workstationKey) return QString();
  registry::Registry reg;
  if (!reg.OpenKeyReadOnly(context_.workstationKey())) return QString();
  return reg.ReadString(QLatin1String(name));
}

void Tfrm_kontakt::setWorkstationValue(const char* name, const QString& value) const {
  if (!context_.workstationKey) return;
  registry::Registry reg;
  if (reg.OpenKey(context_.workstationKey(), true)) reg.WriteString(QLatin1String(name), value);
}

// Each option is compared with its non-default word, so a missing or unknown value gives the
// default: all boxes checked, vertical, page view. The setters emit toggled only where a box
// really changes.
void Tfrm_kontakt::LoadViewSettings() {
  chk_autosize->setChecked(workstationValue("CONTACT_AUTOSIZE") != QLatin1String("NO"));
  chk_vertical->setChecked(workstationValue("CONTACT_VIEW") != QLatin1String("HOR"));
  chk_autodoc->setChecked(workstationValue("CONTACT_AUTODOC") != QLatin1String("NO"));
  chk_showdocs->setChecked(workstationValue("CONTACT_DOCVIEW") != QLatin1String("NO"));
  setPageView(workstationValue("CONTACT_FORMAT") != QLatin1String("TEXT"));
  bool ok = false;
  // The zoom must be a whole number above 0: "120" is taken as it is, while "abc", "0" or "-5"
  // give 80.
  const int stored = workstationValue("CONTACT_STDZOOM").toInt(&ok);
  zoom_ = ok && stored > 0 ? stored : kDefaultZoom;
  kontakt_pages->setZoomFactor(zoom_ / 100.0);
}

// Writes the same words that LoadViewSettings compares with, so the two must be changed together.
// A zoom reached by clicking becomes the starting zoom of the next PrepareForm.
void Tfrm_kontakt::SaveViewSettings() const {
  const auto yesNo = [](bool on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); };
  setWorkstationValue("CONTACT_AUTOSIZE", yesNo(chk_autosize->isChecked()));
  setWorkstationValue("CONTACT_VIEW", chk_vertical->isChecked() ? QStringLiteral("VERT") : QStringLiteral("HOR"));
  setWorkstationValue("CONTACT_AUTODOC", yesNo(chk_autodoc->isChecked()));
  setWorkstationValue("CONTACT_DOCVIEW", yesNo(chk_showdocs->isChecked()));
  setWorkstationValue("CONTACT_FORMAT", pageView_ ? QStringLiteral("PAGE") : QStringLiteral("TEXT"));
  setWorkstationValue("CONTACT_STDZOOM", QString::number(zoom_));
}

Tfrm_kontakt::Page Tfrm_kontakt::currentPage() const { return static_cast<Page>(pages_->currentIndex()); }

void Tfrm_kontakt::showPage(Page page) { pages_->setCurrentIndex(page); }

const TProcessAction& Tfrm_kontakt::lastAction() const { return process_->LastAction; }

// A script that reports failure is only logged; it cannot stop the form from opening or closing.
void Tfrm_kontakt::fireScript(const char* event) const {
  if (!context_.scriptEvent) return;
  const QString name = QString::fromLatin1(event);
  if (!context_.scriptEvent(QStringLiteral("Kontakt"), name))
    core::ConsoleLog(QStringLiteral("velmScript Kontakt - ") + name + QStringLiteral(" execute=false"), 1);
}

void Tfrm_kontakt::reject() {
  // Escape and "Schließen" close through the same checks as the window's close.
  close();
}

// The one way out of the form, as reject comes here too. An open edit is settled first, and when
// RevertEdit returns false the form stays open with nothing saved or swept. After that point
// errors are logged and no longer keep the form open.
void Tfrm_kontakt::closeEvent(QCloseEvent* event) {
  if (currentPage() == EditPage && !RevertEdit()) {
    event->ignore();
    return;
  }
  try {
    SaveViewSettings();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.FormClose"));
  }
  setWindowTitle(ui::translate("Synchronisiere ausgelagerte Dokumente..."));
  // The suppression is lifted before the sweep is run. This has its own try block, so a failure to
  // store the view settings does not cost the sweep.
  try {
    if (context_.suppressFolderSweep) context_.suppressFolderSweep(false);
    if (context_.runFolderSweep) context_.runFolderSweep();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.FormClose"));
  }
  setWindowTitle(ui::translate("Kontakte"));
  fireScript("OnEnd");
  // ResultNewContact tells the caller that a new contact was saved and must survive the closing;
  // whatever else is set becomes Rejected.
  if (result() != ResultNewContact) setResult(QDialog::Rejected);
  // The base class's closeEvent is not called, so done is what ends a modal loop and hands over
  // the result.
  QDialog::done(result());
  event->accept();
}

}  // namespace velmora::contacts
