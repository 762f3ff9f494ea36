/*
 * Edits the shared list of complaint reasons in a modal dialog whose three pages sit in one stack:
 * the list, an input page for a single reason and a help text. The list page decides whether
 * saving will insert or update, and it leaves that choice in changing_ and changedId_ before the
 * input page appears. Saving reads both, writes through the Strings object, then rebuilds the grid
 * from that object's open selection and returns to the list. A database error is logged and the
 * dialog stays usable. The Strings object belongs to the caller, must outlive the dialog and has
 * its selection closed when the dialog is done.
 */
#include "contacts/complaints/qt_complaint_reasons.h"

#include "contacts/complaints/complaint_store.h"
#include "core/log/velmconsole.h"
#include "database/strings/master_data_objects.h"
#include "desk/helpers/bubble_helpers.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <algorithm>

namespace velmora::contacts {

namespace {

// Each grid item carries its STR_ID under this role, so a row is identified by key and not by its
// text, which may occur twice.
constexpr int kIdRole = Qt::UserRole;

QString text(const char* source) { return ui::translate(source); }

using ui::button;

// The stretch between the two groups pushes the right one to the edge; with an empty left group,
// as on the input and help pages, the buttons are simply right-aligned.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right) {
  auto* row = new QHBoxLayout;
  for (QPushButton* b : left) row->addWidget(b);
  row->addStretch();
  for (QPushButton* b : right) row->addWidget(b);
  return row;
}

}  // namespace

QString complaintReasonHelpText() {
  return text(
      "<B>Reklamationsgrund</B><BR><BR>Desto detalierter und genauer Reklamationsgründe von Kunden erfasst werden, "
      "desto besser kann eine Problem-Beseitigungs-Analyse durchgeführt werden. ");
}

Tqt_complaint_reasons::Tqt_complaint_reasons(database::TStringsData& reasons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint |
                          Qt::WindowCloseButtonHint),
      reasons_(reasons) {
  setObjectName(QStringLiteral("qt_complaint_reasons"));
  setWindowTitle(text("Reklamationsgründe"));
  // Callers may replace this default after construction. The save slot tests it before calling, so
  // an emptied function mutes the hint but still refuses the input.
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) desk::ShowBubbleBesideControl(*at, title, message);
  };
  // The widgets must exist first: FormCreate fills the grid, switches buttons and selects a page.
  buildLayout();
  FormCreate();
}

Tqt_complaint_reasons::~Tqt_complaint_reasons() = default;

void Tqt_complaint_reasons::buildLayout() {
  // The pages are added in the order of the Page enum (list 0, edit 1, help 2), because showPage
  // and currentPage use the enum value directly as stack index.
  pages_ = new QStackedWidget(this);

  auto* list = new QWidget(pages_);
  grid = new QTreeWidget(list);
  grid->setObjectName(QStringLiteral("grid"));
  grid->setHeaderLabels({text("Reklamationsgrund")});
  grid->setRootIsDecorated(false);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  btn_new = button(list, "btn_new", "Neu...");
  btn_edit = button(list, "btn_edit", "Ändern / Anzeigen..");
  btn_del = button(list, "btn_del", "Löschen");
  btn_close = button(list, "btn_close", "Schließen");
  auto* listColumn = new QVBoxLayout(list);
  listColumn->addWidget(grid, 1);
  listColumn->addLayout(buttonRow({btn_new, btn_edit, btn_del}, {btn_close}));
  pages_->addWidget(list);

  auto* edit = new QWidget(pages_);
  edt_reason = new QLineEdit(edit);
  edt_reason->setObjectName(QStringLiteral("edt_reason"));
  edt_reason->setMaxLength(255);  // STR1
  HTMLabel1 = new QLabel(complaintReasonHelpText(), edit);
  HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
  HTMLabel1->setTextFormat(Qt::RichText);
  HTMLabel1->setWordWrap(true);
  btn_save = button(edit, "btn_save", "Weiter");
  btn_back = button(edit, "btn_back", "Zurück");
  auto* editColumn = new QVBoxLayout(edit);
  editColumn->addWidget(new QLabel(text("Bitte gebe eine Reklamationsgrund ein:"), edit));
  editColumn->addWidget(edt_reason);
  editColumn->addWidget(HTMLabel1, 1);
  editColumn->addLayout(buttonRow({}, {btn_save, btn_back}));
  pages_->addWidget(edit);

  auto* help = new QWidget(pages_);
  auto* helpText = new QLabel(complaintReasonHelpText(), help);
  helpText->setTextFormat(Qt::RichText);
  helpText->setWordWrap(true);
  btn_helpback = button(help, "btn_helpback", "Weiter");
  auto* helpColumn = new QVBoxLayout(help);
  helpColumn->addWidget(helpText, 1);
  helpColumn->addLayout(buttonRow({}, {btn_helpback}));
  pages_->addWidget(help);

  auto* column = new QVBoxLayout(this);
  column->addWidget(pages_);
  resize(420, 400);

  connect(btn_new, &QPushButton::clicked, this, &Tqt_complaint_reasons::btn_newClick);
  connect(btn_edit, &QPushButton::clicked, this, &Tqt_complaint_reasons::btn_editClick);
  connect(btn_del, &QPushButton::clicked, this, &Tqt_complaint_reasons::btn_delClick);
  // accept() ends in done(), as does the title bar's close button by way of reject(), so both
  // routes close the Strings selection.
  connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_save, &QPushButton::clicked, this, &Tqt_complaint_reasons::btn_saveClick);
  connect(btn_back, &QPushButton::clicked, this, &Tqt_complaint_reasons::btn_backClick);
  // Help shares the back slot, so leaving it leads to the list page, whichever page was showing
  // before.
  connect(btn_helpback, &QPushButton::clicked, this, &Tqt_complaint_reasons::btn_backClick);
  // The signal's item and column are dropped; the slot works on the current item, which the double
  // click has just set.
  connect(grid, &QTreeWidget::itemDoubleClicked, this, &Tqt_complaint_reasons::btn_editClick);
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
          &Tqt_complaint_reasons::showHelp);
}

// A failed Open is only logged. listReasons then finds no open rows and leaves an empty grid with
// change and delete disabled.
void Tqt_complaint_reasons::FormCreate() {
  try {
    reasons_.Open(kComplaintReasons);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqt_complaint_reasons.FormCreate"));
  }
  listReasons();
  showPage(ListPage);
}

// Rebuilds the grid from the rows as they are now, without querying itself. The former selection
// is lost and the first row becomes current, so a caller that wants another row selected must do
// so afterwards.
void Tqt_complaint_reasons::listReasons() {
  grid->clear();
  const database::QueryRows& rows = reasons_.QueryDataSet();
  if (rows.isOpen()) {
    for (int row = 0; row < rows.rowCount(); ++row) {
      auto* item = new QTreeWidgetItem(grid, {rows.value(row, QStringLiteral("STR1")).toString()});
      item->setData(0, kIdRole, rows.value(row, QStringLiteral("STR_ID")).toInt());
    }
  }
  if (grid->topLevelItemCount() > 0) grid->setCurrentItem(grid->topLevelItem(0));
  // Change and delete need a row to work on; an empty list leaves only new and close.
  const bool any = grid->topLevelItemCount() > 0;
  btn_edit->setEnabled(any);
  btn_del->setEnabled(any);
}

int Tqt_complaint_reasons::selectedId() const {
  const QTreeWidgetItem* item = grid->currentItem();
  return item ? item->data(0, kIdRole).toInt() : -1;
}

// Compares the whole text of column 0. When two reasons read the same, the first one in the grid
// is selected.
bool Tqt_complaint_reasons::selectReason(const QString& reason) {
  const QList<QTreeWidgetItem*> found = grid->findItems(reason, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  grid->setCurrentItem(found.first());
  return true;
}

Tqt_complaint_reasons::Page Tqt_complaint_reasons::currentPage() const {
  return static_cast<Page>(pages_->currentIndex());
}

void Tqt_complaint_reasons::showPage(Page page) {
  pages_->setCurrentIndex(page);
  if (page == EditPage) {
    // Selecting the whole text lets typing replace the old reason at once when one is being
    // changed.
    edt_reason->setFocus();
    edt_reason->selectAll();
  }
}

void Tqt_complaint_reasons::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The single column follows the dialog's width, since the horizontal scroll bar is switched off:
  // a width of 420 gives a column of 409. The lower bound keeps a dialog narrower than 11 pixels
  // from asking for a negative width.
  grid->setColumnWidth(0, std::max(0, width() - 11));
}

bool Tqt_complaint_reasons::event(QEvent* event) {
  // The help button of the title bar shows the help page.
  if (event->type() == QEvent::EnterWhatsThisMode) {
    // Without leaving the mode, Qt would keep the question mark cursor and take the next click as
    // a What's This request.
    QWhatsThis::leaveWhatsThisMode();
    showHelp();
    return true;
  }
  return QDialog::event(event);
}

void Tqt_complaint_reasons::showHelp() { showPage(HelpPage); }

// Resets what an earlier change may have left in these two fields; otherwise saving would
// overwrite that reason instead of inserting one.
void Tqt_complaint_reasons::btn_newClick() {
  changing_ = false;
  changedId_ = -1;
  edt_reason->clear();
  showPage(EditPage);
}

void Tqt_complaint_reasons::btn_editClick() {
  const QTreeWidgetItem* item = grid->currentItem();
  if (!item) return;
  changing_ = true;
  // The key is fixed here, so saving updates this row even though it reads nothing from the grid.
  changedId_ = selectedId();
  edt_reason->setText(item->text(0));
  showPage(EditPage);
}

// Only a reason made up entirely of white space is refused; otherwise the text is stored as typed,
// with outer blanks. On a database error the input page stays open with the text, so that the user
// can try again.
void Tqt_complaint_reasons::btn_saveClick() {
  const QString reason = edt_reason->text();
  if (reason.trimmed().isEmpty()) {
    if (bubble)
      bubble(edt_reason, text("Bezeichung eingeben."),
             text("Bitte gebe einen Reklamationsgrund ein. z.B. \"Produkt-Dokumentation irreführend.\""));
    return;
  }
  try {
    if (changing_)
      reasons_.Update(changedId_, reason, QString(), kComplaintReasons, -1);
    else
      reasons_.Insert(reason, QString(), kComplaintReasons, -1);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqt_complaint_reasons.btn_saveClick"));
    ui::showMessage(text("Der Reklamationsgrund konnte nicht gespeichert werden."));
    return;
  }
  listReasons();
  // Must follow listReasons, which has just moved the selection to the first row.
  selectReason(reason);
  showPage(ListPage);
}

void Tqt_complaint_reasons::btn_backClick() { showPage(ListPage); }

// The list is rebuilt after a failure too, so that the grid and its buttons match whatever rows
// the Strings object holds then.
void Tqt_complaint_reasons::btn_delClick() {
  const int id = selectedId();
  if (id < 0) return;
  if (!ui::confirm(text("Möchtest Du diesen Rekalmationsgrund wirklich löschen?"))) return;
  try {
    reasons_.Delete(id);
    reasons_.Open(kComplaintReasons);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqt_complaint_reasons.btn_delClick"));
    ui::showMessage(text("Der Reklamationsgrund konnte nicht gelöscht werden."));
  }
  listReasons();
}

// The selection is closed before QDialog::done, so code reacting to the dialog's finish finds it
// already closed.
void Tqt_complaint_reasons::done(int result) {
  reasons_.Close();
  QDialog::done(result);
}

}  // namespace velmora::contacts
