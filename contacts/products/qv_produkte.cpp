#include "contacts/products/qv_produkte.h"

#include "contacts/products/price_edit.h"
#include "contacts/products/price_text.h"
#include "core/forms/software_pictures.h"
#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/masterdata/dataset_grid.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/database_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::contacts {

namespace {

const QString kName = QStringLiteral("PRODUKTNAME");
const QString kPrice = QStringLiteral("PREISJEEINHEIT");

QString text(const char* source) { return ui::translate(source); }

using ui::button;

// An event handler's boundary: a failure is logged under its name.

}  // namespace

Tqv_produkte::Tqv_produkte(database::TSYSTEMDATA& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("qv_produkte"));
  setWindowTitle(text("Produkte"));
  source_ = new dataset::DataSource(session_.PRODUKT, this);
  model_ = new dataset::DatasetModel(session_.PRODUKT, this);
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) desk::ShowBubbleBesideControl(*at, title, message);
  };
  buildLayout();
  FormCreate();
}

Tqv_produkte::~Tqv_produkte() = default;

dataset::Dataset& Tqv_produkte::products() const { return *session_.PRODUKT; }

QWidget* Tqv_produkte::buildHeader() {
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("Panel1"));
  auto* image = new QLabel(header);
  image->setPixmap(core::softwarePicture(QStringLiteral("DLGLOGO")));
  auto* title = new QLabel(text("Produkte"), header);
  QFont big = title->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  title->setFont(big);
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel(text("Stammdaten"), header));
  texts->addWidget(title);
  auto* row = new QHBoxLayout(header);
  row->addWidget(image);
  row->addLayout(texts, 1);
  return header;
}

void Tqv_produkte::buildLayout() {
  pages_ = new QStackedWidget(this);
  grid = new QTableView(pages_);
  grid->setObjectName(QStringLiteral("grid"));
  desk::showDatasetGrid(*grid, *model_,
                        {{kName, text("Produkt")}, {QStringLiteral("DISPLAY_PRODUKTPREIS"), text("Preis je Einheit")}});
  pages_->addWidget(grid);

  auto* edit = new QWidget(pages_);
  produktname = new dataset::DBEdit(edit);
  produktname->setObjectName(QStringLiteral("produktname"));
  produktname->setDataSource(source_);
  produktname->setDataField(kName);
  produktname->setMaxLength(255);
  preis = new TPriceEdit(edit);
  preis->setObjectName(QStringLiteral("preis"));
  auto* priceRow = new QHBoxLayout;
  priceRow->addWidget(preis);
  priceRow->addWidget(new QLabel(QStringLiteral("€"), edit));
  priceRow->addStretch();
  auto* fields = new QFormLayout(edit);
  fields->addRow(text("Produktbezeichnung"), produktname);
  fields->addRow(text("Preis je Einheit"), priceRow);
  pages_->addWidget(edit);

  buttons_ = new QStackedWidget(this);
  auto* listButtons = new QWidget(buttons_);
  btn_new = button(listButtons, "btn_new", "Neu...");
  btn_edit = button(listButtons, "btn_edit", "Ändern / Anzeigen...");
  btn_del = button(listButtons, "btn_del", "Löschen");
  btn_close = button(listButtons, "btn_close", "Schließen");
  auto* listRow = new QHBoxLayout(listButtons);
  listRow->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {btn_new, btn_edit, btn_del}) listRow->addWidget(b);
  listRow->addStretch();
  listRow->addWidget(btn_close);
  buttons_->addWidget(listButtons);
  auto* editButtons = new QWidget(buttons_);
  btn_save = button(editButtons, "btn_save", "Weiter");
  btn_cancel = button(editButtons, "btn_cancel", "Zurück");
  auto* editRow = new QHBoxLayout(editButtons);
  editRow->setContentsMargins(0, 0, 0, 0);
  editRow->addStretch();
  editRow->addWidget(btn_save);
  editRow->addWidget(btn_cancel);
  buttons_->addWidget(editButtons);
  buttons_->setFixedHeight(btn_new->sizeHint().height());

  auto* column = new QVBoxLayout(this);
  column->addWidget(buildHeader());
  column->addWidget(pages_, 1);
  column->addWidget(buttons_);
  resize(480, 420);

  connect(btn_new, &QPushButton::clicked, this, &Tqv_produkte::btn_newClick);
  connect(btn_edit, &QPushButton::clicked, this, &Tqv_produkte::btn_editClick);
  connect(btn_del, &QPushButton::clicked, this, &Tqv_produkte::btn_delClick);
  connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_save, &QPushButton::clicked, this, &Tqv_produkte::btn_saveClick);
  connect(btn_cancel, &QPushButton::clicked, this, &Tqv_produkte::btn_cancelClick);
  connect(source_, &dataset::DataSource::refreshControls, this, &Tqv_produkte::updateListButtons);
}

void Tqv_produkte::FormCreate() {
  core::logFailures(" Tqv_produkte.FormCreate", [this] {
    if (!products().Active()) products().Open();
  });
  showPage(ListPage);
  updateListButtons();
}

Tqv_produkte::Page Tqv_produkte::currentPage() const { return static_cast<Page>(pages_->currentIndex()); }

bool Tqv_produkte::isEditing() const {
  const auto state = products().State();
  return state == dataset::DatasetState::dsEdit || state == dataset::DatasetState::dsInsert;
}

void Tqv_produkte::showPage(Page page) {
  pages_->setCurrentIndex(page);
  buttons_->setCurrentIndex(page);
  if (page == EditPage) produktname->setFocus();
}

void Tqv_produkte::updateListButtons() {
  const bool rows = products().Active() && !products().IsEmpty();
  btn_edit->setEnabled(rows);
  btn_del->setEnabled(rows);
}

void Tqv_produkte::btn_newClick() {
  core::logFailures("Tqv_produkte.btn_newClick", [this] {
    products().Insert();
    products().fieldByName(kPrice).setValue(db::Value::decimal(0, 0));
    preis->setText(priceEditText(products().fieldByName(kPrice).value()));
    showPage(EditPage);
  });
}

void Tqv_produkte::btn_editClick() {
  if (!products().Active() || products().IsEmpty()) return;
  core::logFailures("Tqv_produkte.btn_editClick", [this] {
    products().Edit();
    preis->setText(priceEditText(products().fieldByName(kPrice).value()));
    showPage(EditPage);
  });
}

void Tqv_produkte::btn_delClick() {
  if (!products().Active() || products().IsEmpty() || isEditing()) return;
  if (!ui::confirm(text("Produkt wirklich löschen?"))) return;
  try {
    products().Delete();
  } catch (const db::ConcurrentChange&) {
    database::answerConcurrentChange();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqv_produkte.btn_delClick"));
    ui::showMessage(text("Das Produkt konnte nicht gelöscht werden."));
  }
}

void Tqv_produkte::btn_saveClick() {
  if (!isEditing()) return;
  if (produktname->text().trimmed().isEmpty()) {
    if (bubble) bubble(produktname, text("Produktname eingeben."), text("Bitte gebe einen Produktname ein."));
    return;
  }
  const std::optional<db::Decimal> price = parsePriceText(preis->text());
  if (!price) {
    if (bubble) bubble(preis, text("Preis je Einheit eingeben."), text("Bitte gebe einen gültigen Produktpreis ein."));
    return;
  }
  try {
    products().fieldByName(kPrice).setValue(*price);
    products().Post();
  } catch (const db::ConcurrentChange&) {
    answerConflict();
    return;
  } catch (const std::exception& e) {
    // Still editing: the input stays for another try or "Zurück".
    core::ConsoleLogException(e, QStringLiteral("Tqv_produkte.btn_saveClick"));
    ui::showMessage(text("Das Produkt konnte nicht gespeichert werden.") + u'\n' + QString::fromUtf8(e.what()));
    return;
  }
  core::logFailures("Tqv_produkte.btn_saveClick", [this] {
    products().Close();
    products().Open();
  });
  showPage(ListPage);
  updateListButtons();
}

void Tqv_produkte::answerConflict() {
  ui::WaitCursor wait(Qt::BusyCursor);
  if (isEditing()) products().Cancel();
  showPage(ListPage);
  database::answerConcurrentChange();
  QDialog::done(QDialog::Accepted);
}

void Tqv_produkte::btn_cancelClick() { askRevert(); }

bool Tqv_produkte::askRevert() {
  if (!ui::confirm(text("Änderungen zurücksetzen?"))) return false;
  if (isEditing()) products().Cancel();
  showPage(ListPage);
  updateListButtons();
  return true;
}

void Tqv_produkte::done(int result) {
  if (isEditing() && !askRevert()) return;
  QDialog::done(result);
}

void ShowProducts() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (!session) {
    core::ConsoleLog(QStringLiteral("ShowProducts: ohne Sitzung keine Produkte."), 1);
    return;
  }
  Tqv_produkte view(*session);
  view.exec();
}

}  // namespace velmora::contacts
