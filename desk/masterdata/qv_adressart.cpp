#include "desk/masterdata/qv_adressart.h"

#include "core/forms/help_topics.h"
#include "core/forms/software_pictures.h"
#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/concurrent_change.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/masterdata/address_type_writes.h"
#include "desk/masterdata/dataset_grid.h"
#include "desk/masterdata/form_pages.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <algorithm>

namespace velmora::desk {

namespace {

constexpr int kHelpContext = 7016;
constexpr int kListPage = 0;
constexpr int kEditPage = 1;
const QString kName = QStringLiteral("ADRARTBEZ");

QString text(const char* source) { return ui::translate(source); }

// An event handler's boundary: a failure is logged under its name.

using ui::button;

}  // namespace

QString addressTypesHelpText() {
  QString html = QStringLiteral("<h3>") + text("Adressarten").toHtmlEscaped() + QStringLiteral("</h3><p>") +
                 text(
                     "Mit Adressarten bestimmst Du, in welche Gruppen Du Deine Adressen einteilen willst. Die "
                     "Adressart gibt Dir sofort darüber Auskunft in welcher Beziehung Du zu einem Adressprofil "
                     "stehst.")
                     .toHtmlEscaped() +
                 QStringLiteral("</p><ul>");
  for (const char* example : {"Allgemeine Adressarten: Kunde, Interessent, Lieferant, Personal, Partner",
                              "Adressarten für eine ABC-Analyse: A-Kunde, B-Kunde, C-Kunde",
                              "Funktionsbezogene Adressarten: Pressekontakt, Messekontakt, Vermittler",
                              "Verfeinerte Adressarten: Vertragskunde, Kommissionskunde, Rahmenkunde, "
                              "Kooperationspartner, Vertriebspartner, Servicepartner"})
    html += QStringLiteral("<li>") + text(example).toHtmlEscaped() + QStringLiteral("</li>");
  return html + QStringLiteral("</ul>");
}

Tqv_adressart::Tqv_adressart(database::TDATA& addressData, database::TSYSTEMDATA& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint |
                          Qt::WindowCloseButtonHint),
      data_(addressData),
      session_(session) {
  setObjectName(QStringLiteral("qv_adressart"));
  setWindowTitle(text("Adressarten bearbeiten"));
  ds_datenbank = new dataset::DataSource(data_.DB_ADRART, this);
  ds_datenbank->setObjectName(QStringLiteral("ds_datenbank"));
  model_ = new dataset::DatasetModel(data_.DB_ADRART, this);
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) ShowBubbleAtControl(*at, title, message);
  };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  buildHeader();
  area_view = new QStackedWidget(this);
  area_view->setObjectName(QStringLiteral("area_view"));
  buildListPage(addFormPage(area_view, "Vorgabe"));
  buildEditPage(addFormPage(area_view, "Edit"));
  column->addWidget(area_view, 1);
  buildButtons();
  column->addWidget(area_btn);
  resize(440, 460);

  connect(ds_datenbank, &dataset::DataSource::refreshControls, this, &Tqv_adressart::ds_datenbankDataChange);
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
          [] { core::HelpContextCallback(kHelpContext); });
  core::logFailures("Tqv_adressart.FormCreate", [this] {
    if (!data_.DB_ADRART->Active()) data_.DB_ADRART->Open();
  });
  showPages(kListPage);
  ds_datenbankDataChange();
}

Tqv_adressart::~Tqv_adressart() = default;

void Tqv_adressart::buildHeader() {
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("Panel1"));
  Image1 = new QLabel(header);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(core::softwarePicture(QStringLiteral("DLGLOGO")));
  auto* group = new QLabel(text("Stammdaten"), header);
  auto* title = new QLabel(text("Adressarten"), header);
  QFont big = title->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  title->setFont(big);
  auto* texts = new QVBoxLayout;
  texts->addWidget(group);
  texts->addWidget(title);
  auto* row = new QHBoxLayout(header);
  row->addWidget(Image1);
  row->addLayout(texts, 1);
  static_cast<QVBoxLayout*>(layout())->addWidget(header);
}

void Tqv_adressart::buildListPage(QWidget* list) {
  cxGrid1DBTableView1 = new QTableView(list);
  cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
  cxGrid1DBTableView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cxGrid1DBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
  cxGrid1DBTableView1->installEventFilter(this);
  showDatasetGrid(*cxGrid1DBTableView1, *model_, {{kName, text("Adressart")}});

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Neu1 = PopupMenu1->addAction(text("Neu"));
  Neu1->setObjectName(QStringLiteral("Neu1"));
  ndern1 = PopupMenu1->addAction(text("Ändern"));
  ndern1->setObjectName(QStringLiteral("ndern1"));
  PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
  Lschen1 = PopupMenu1->addAction(text("Löschen"));
  Lschen1->setObjectName(QStringLiteral("Lschen1"));
  connect(Neu1, &QAction::triggered, this, &Tqv_adressart::btn_newClick);
  connect(ndern1, &QAction::triggered, this, &Tqv_adressart::btn_editClick);
  connect(Lschen1, &QAction::triggered, this, &Tqv_adressart::btn_delClick);
  connect(cxGrid1DBTableView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(cxGrid1DBTableView1->viewport()->mapToGlobal(at)); });

  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cxGrid1DBTableView1);
}

void Tqv_adressart::buildEditPage(QWidget* edit) {
  bez = new dataset::DBEdit(edit);
  bez->setObjectName(QStringLiteral("bez"));
  bez->setDataSource(ds_datenbank);
  bez->setDataField(kName);
  bez->setMaxLength(100);  // ADRARTBEZ
  auto* note = new QLabel(text("Klicke auf [Weiter], um Deine Eingabe zu speichern. Ein Klick auf \"Zurück\" "
                               "verwirft Deine Eingabe. Hier mehr über Adressarten:"),
                          edit);
  note->setWordWrap(true);
  HTMLabel1 = new QTextBrowser(edit);
  HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
  HTMLabel1->setHtml(addressTypesHelpText());

  auto* layout = new QVBoxLayout(edit);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(text("Bezeichnung der Adressart"), edit));
  layout->addWidget(bez);
  layout->addWidget(note);
  layout->addWidget(HTMLabel1, 1);
}

void Tqv_adressart::buildButtons() {
  area_btn = new QStackedWidget(this);
  area_btn->setObjectName(QStringLiteral("area_btn"));
  QWidget* list = addFormPage(area_btn, "Vorgabe");
  btn_new = button(list, "btn_new", "Neu...");
  btn_edit = button(list, "btn_edit", "Ändern / Anzeigen..");
  btn_del = button(list, "btn_del", "Löschen");
  btn_back = button(list, "btn_back", "Schließen");
  layOutListButtons(list, {btn_new, btn_edit, btn_del}, btn_back);

  QWidget* edit = addFormPage(area_btn, "Edit");
  btn_save = button(edit, "btn_save", "Weiter");
  btn_cancel = button(edit, "btn_cancel", "Zurück");
  layOutEditButtons(edit, {btn_save, btn_cancel});
  area_btn->setFixedHeight(btn_new->sizeHint().height());

  connect(btn_new, &QPushButton::clicked, this, &Tqv_adressart::btn_newClick);
  connect(btn_edit, &QPushButton::clicked, this, &Tqv_adressart::btn_editClick);
  connect(btn_del, &QPushButton::clicked, this, &Tqv_adressart::btn_delClick);
  connect(btn_back, &QPushButton::clicked, this, &Tqv_adressart::btn_backClick);
  connect(btn_save, &QPushButton::clicked, this, &Tqv_adressart::btn_saveClick);
  connect(btn_cancel, &QPushButton::clicked, this, &Tqv_adressart::btn_cancelClick);
}

void Tqv_adressart::showPages(int index) {
  area_view->setCurrentIndex(index);
  area_btn->setCurrentIndex(index);
  if (index == kEditPage) {
    bez->setFocus();
    bez->selectAll();
  }
}

bool Tqv_adressart::isEditing() const {
  const auto state = data_.DB_ADRART->State();
  return state == dataset::DatasetState::dsEdit || state == dataset::DatasetState::dsInsert;
}

// ---- events ----------------------------------------------------------------

void Tqv_adressart::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void Tqv_adressart::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

bool Tqv_adressart::event(QEvent* event) {
  // The help button of the title bar.
  if (event->type() == QEvent::EnterWhatsThisMode) {
    QWhatsThis::leaveWhatsThisMode();
    core::HelpContextCallback(kHelpContext);
    return true;
  }
  return QDialog::event(event);
}

// The grid's delete key asks as "Löschen" does.
bool Tqv_adressart::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGrid1DBTableView1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    btn_delClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Tqv_adressart::FormShow() {
  if (!isEditing()) showPages(kListPage);
}

void Tqv_adressart::FormResize() {
  const int columns = cxGrid1DBTableView1->model()->columnCount();
  for (int c = 0; c < columns; ++c) {
    if (cxGrid1DBTableView1->isColumnHidden(c)) continue;
    cxGrid1DBTableView1->setColumnWidth(c, std::max(0, width() - 11));
    return;
  }
}

void Tqv_adressart::ds_datenbankDataChange() {
  const dataset::Dataset& types = *data_.DB_ADRART;
  const bool rows = types.Active() && !types.IsEmpty();
  btn_edit->setEnabled(rows);
  btn_del->setEnabled(rows);
  ndern1->setEnabled(rows);
  Lschen1->setEnabled(rows);
}

void Tqv_adressart::done(int result) {
  if (isEditing() && !askRevert()) return;
  core::logFailures("Tqv_adressart.FormClose", [this] {
    ui::WaitCursor wait(Qt::BusyCursor);
    if (data_.hooks.reloadAddressTypes) data_.hooks.reloadAddressTypes();
  });
  QDialog::done(result);
}

// ---- commands --------------------------------------------------------------

void Tqv_adressart::btn_newClick() {
  core::logFailures("Tqv_adressart.btn_newClick", [this] {
    rememberedName_.clear();
    data_.DB_ADRART->Insert();
    showPages(kEditPage);
  });
}

void Tqv_adressart::btn_editClick() {
  dataset::Dataset& types = *data_.DB_ADRART;
  if (!types.Active() || types.IsEmpty()) return;
  core::logFailures("Tqv_adressart.btn_editClick", [&] {
    rememberedName_ = types.fieldByName(kName).asString();
    types.Edit();
    showPages(kEditPage);
  });
}

void Tqv_adressart::btn_delClick() {
  dataset::Dataset& types = *data_.DB_ADRART;
  if (!types.Active() || types.IsEmpty() || isEditing()) return;
  const QString question =
      text(
          "Möchte Sie die Adressart \"%s\" wirklich löschen? Achten Sie darauf dass Adressprofile, die dieser "
          "Adressart zugewiesen sind, danach kein Zuweisung mehr besitzen.")
          .replace(QStringLiteral("%s"), types.fieldByName(kName).asString());
  if (!ui::confirm(question)) return;
  const AddressTypeWrite written = deleteAddressType(data_, session_);
  if (written.result == AddressTypeWriteResult::ConcurrentChange) {
    database::answerConcurrentChange();
  } else if (written.result == AddressTypeWriteResult::Failed) {
    ui::messageDlg(text("Die Adressart konnte nicht gelöscht werden.") + u'\n' + written.error, ui::MessageKind::Error,
                   ui::Button::Ok);
  }
}

void Tqv_adressart::btn_saveClick() {
  dataset::Dataset& types = *data_.DB_ADRART;
  const QString name = isEditing() ? types.fieldByName(kName).asString() : bez->text();
  if (name.trimmed().isEmpty()) {
    if (bubble) bubble(bez, text("Bezeichung eingeben."), text("Bitte gebe eine Bezeichnung für eine Adressart ein."));
    return;
  }
  const AddressTypeWrite written = saveAddressType(data_, session_, rememberedName_);
  switch (written.result) {
    case AddressTypeWriteResult::Done: showPages(kListPage); return;
    case AddressTypeWriteResult::ConcurrentChange: answerConflict(); return;
    case AddressTypeWriteResult::Failed:
      ui::messageDlg(
          text("Die Adressart konnte nicht gespeichert werden. Es wurde nichts geändert.") + u'\n' + written.error,
          ui::MessageKind::Error, ui::Button::Ok);
      // Still editing: the input stays for another try or "Zurück".
      if (!isEditing()) showPages(kListPage);
      return;
  }
}

void Tqv_adressart::answerConflict() {
  ui::WaitCursor wait(Qt::BusyCursor);
  if (isEditing()) data_.DB_ADRART->Cancel();
  database::answerConcurrentChange();
  showPages(kListPage);
  accept();
}

void Tqv_adressart::btn_cancelClick() { askRevert(); }

bool Tqv_adressart::askRevert() {
  if (!ui::confirm(text("Änderungen zurücksetzen?"))) return false;
  showPages(kListPage);
  if (isEditing()) data_.DB_ADRART->Cancel();
  return true;
}

void Tqv_adressart::btn_backClick() { accept(); }

}  // namespace velmora::desk
