/*
 * Lets the user pick one attribute from a sorted list. The constructor only builds the widgets;
 * OpenQuery reads the rows through the given transaction into the grid model, and CloseQuery takes
 * the table away again. Typing in the search field moves the grid's current row, and
 * focusedAttributeId turns that row into an id. The id has to be fetched before CloseQuery, since
 * without a table the answer is -1.
 */
#include "desk/quicksearch/qv_merkmalquickserach.h"

#include "desk/quicksearch/quick_search_queries.h"
#include "platform/grid/views/grid_model.h"
#include "platform/grid/views/grid_table_view.h"
#include "platform/grid/views/incremental_search.h"
#include "platform/ui/translate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::desk {

Tqv_merkmalquickserach::Tqv_merkmalquickserach(db::Transaction& transaction, QWidget* parent)
    : QDialog(parent), transaction_(transaction) {
  setWindowTitle(ui::translate("Schnellsuche für Merkmale"));
  resize(480, 420);
  model_ = new grid::GridModel(this);
  auto* column = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(ui::translate("Suchen nach"), this));
  searchtxt = new QLineEdit(this);
  searchtxt->setObjectName(QStringLiteral("searchtxt"));
  // The dialog sees the field's key presses before the field does, which lets eventFilter search
  // while the user types.
  searchtxt->installEventFilter(this);
  searchRow->addWidget(searchtxt, 1);
  column->addLayout(searchRow);
  ViewMerkmale = new grid::GridTableView(this);
  ViewMerkmale->setObjectName(QStringLiteral("ViewMerkmale"));
  ViewMerkmale->setModel(model_);
  ViewMerkmale->tableView()->setSelectionMode(QAbstractItemView::SingleSelection);
  column->addWidget(ViewMerkmale, 1);
  auto* buttons = new QHBoxLayout;
  btn_add = new QPushButton(ui::translate("Hinzufügen..."), this);
  btn_cancel = new QPushButton(ui::translate("Abbruch"), this);
  btn_add->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(btn_add);
  buttons->addWidget(btn_cancel);
  column->addLayout(buttons);
  connect(btn_add, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tqv_merkmalquickserach::OpenQuery() {
  const std::shared_ptr<grid::MemTable> table = loadAttributesWithoutGroup(transaction_);
  // No table means a first call or one after CloseQuery; only then are columns and sort order set.
  const bool first = !model_->table();
  model_->setTable(table);
  if (first) {
    // The name (the column of the incremental search) and the description;
    // the id stays hidden.
    const int id = table->columnIndex(u"EIGENSCHAFT_ID");
    const int name = table->columnIndex(u"EIGENSCHAFT_NAME");
    const int description = table->columnIndex(u"BESCHREIBUNG");
    grid::TableViewDefinition view;
    view.columns = {{name, 220, true}, {description, 220, true}, {id, 80, false}};
    view.sort = {{name, Qt::DescendingOrder}};
    model_->setView(view);
    ViewMerkmale->applyColumnWidths();
  }
  // Makes the top row current, so focusedAttributeId has an answer before anything is typed.
  if (model_->rowCount() > 0) ViewMerkmale->tableView()->setCurrentIndex(model_->index(0, 0));
}

void Tqv_merkmalquickserach::CloseQuery() { model_->setTable(nullptr); }

int Tqv_merkmalquickserach::focusedAttributeId() const {
  const QModelIndex current = ViewMerkmale->tableView()->currentIndex();
  if (!model_->table() || !current.isValid()) return -1;
  // The grid's row follows the sort order, the table's row does not, so the number has to be
  // translated before reading.
  const int row = model_->tableRow(current.row());
  if (row < 0) return -1;
  const grid::MemTable& table = *model_->table();
  return static_cast<int>(table.number(row, table.columnIndex(u"EIGENSCHAFT_ID")));
}

// Each typed character searches for the field's text with that character.
bool Tqv_merkmalquickserach::eventFilter(QObject* watched, QEvent* event) {
  if (watched == searchtxt && event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // The field still holds the old text here: with "he" in it and "r" typed, the search is for
    // "her". Keys without printable text, such as Backspace, start no search.
    if (!typed.isEmpty() && typed.front().isPrint())
      grid::jumpToRowStartingWith(*ViewMerkmale->tableView(), searchtxt->text() + typed.front());
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace velmora::desk
