/*
 * Keeps a tree widget, one shared set of editors and the builder's condition tree in step. Rows
 * and builder nodes are matched by name, so handlers look a node up afresh instead of keeping
 * pointers to it. Selecting a row loads the editors while updating_ is set, which stops the
 * editors' signals from writing back; a user's edit runs the other way, into the builder, then
 * into the row's texts, then out as changed(). Adding or removing a row rebuilds the whole tree,
 * so the row to select afterwards is remembered by name.
 */
#include "platform/querybuilder/widgets/conditions_panel.h"

#include "platform/querybuilder/query_error.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace velmora::querybuilder {

namespace {

// Column 0 of a row holds its node's name under this role; it is the link from a row back to the
// builder.
constexpr int kNameRole = Qt::UserRole;

QString logicCaption(Logic logic) {
  return logic == Logic::Or ? QStringLiteral("Eine der Bedingungen (oder)") : QStringLiteral("Alle Bedingungen (und)");
}

}  // namespace

// The signals are connected after the combo boxes are filled, so filling them does not run
// applyEditors(). The final refresh() then shows the state the builder already has.
ConditionsPanel::ConditionsPanel(QueryBuilder& builder, QWidget* parent)
    : QWidget(parent),
      builder_(builder),
      tree_(new QTreeWidget(this)),
      field_(new QComboBox(this)),
      operator_(new QComboBox(this)),
      value1_(new QComboBox(this)),
      value2_(new QLineEdit(this)),
      logic_(new QComboBox(this)),
      addCondition_(new QPushButton(QStringLiteral("Bedingung hinzufügen"), this)),
      addBracket_(new QPushButton(QStringLiteral("Klammer hinzufügen"), this)),
      remove_(new QPushButton(QStringLiteral("Entfernen"), this)) {
  tree_->setColumnCount(4);
  tree_->setHeaderLabels(
      {QStringLiteral("Feld"), QStringLiteral("Operator"), QStringLiteral("Wert"), QStringLiteral("bis")});
  // The rows name brackets and fields in full: the first two columns take
  // their texts' width (the tree scrolls sideways when narrow), the last
  // one the rest.
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tree_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  tree_->header()->setStretchLastSection(true);
  value1_->setEditable(true);
  // The enum is stored as an int so that loadEditors() can find it with findData() and
  // applyLogic() can cast it back.
  logic_->addItem(QStringLiteral("und"), int(Logic::And));
  logic_->addItem(QStringLiteral("oder"), int(Logic::Or));

  for (const Table& t : builder_.structure().tables()) {
    for (const Field& f : t.fields) {
      const QString group = f.group.isEmpty() ? t.label : f.group;
      // The caption reads like "Adresse: Ort", while the data is alias and name, like ADRESSE.ORT.
      // loadEditors() builds the same text from a condition to find its entry, so both must keep
      // this form.
      field_->addItem(QString(group + QStringLiteral(": ") + f.label), QString(t.alias + u'.' + f.name));
    }
  }
  for (const OperatorDef& op : builder_.structure().operators()) operator_->addItem(op.caption, op.name);

  auto* editors = new QFormLayout;
  editors->addRow(QStringLiteral("Feld"), field_);
  editors->addRow(QStringLiteral("Operator"), operator_);
  editors->addRow(QStringLiteral("Wert"), value1_);
  editors->addRow(QStringLiteral("bis"), value2_);
  editors->addRow(QStringLiteral("Verknüpfung"), logic_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addCondition_);
  buttons->addWidget(addBracket_);
  buttons->addWidget(remove_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_, 1);
  layout->addLayout(editors);
  layout->addLayout(buttons);

  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { loadEditors(); });
  connect(tree_, &QTreeWidget::itemChanged, this, &ConditionsPanel::onItemChanged);
  // The choices are replaced before the edit is applied, because firstValue() reads them. While
  // loadEditors() runs this must stay out: it fills the choices itself, and the value list loader
  // would be asked twice.
  connect(field_, &QComboBox::currentIndexChanged, this, [this] {
    if (updating_) return;
    fillValueChoices(field_->currentData().toString());
    applyEditors();
  });
  connect(operator_, &QComboBox::currentIndexChanged, this, [this] { applyEditors(); });
  connect(value1_, &QComboBox::currentTextChanged, this, [this] { applyEditors(); });
  connect(value2_, &QLineEdit::textChanged, this, [this] { applyEditors(); });
  connect(logic_, &QComboBox::currentIndexChanged, this, [this] { applyLogic(); });
  connect(addCondition_, &QPushButton::clicked, this, &ConditionsPanel::addConditionToCurrentBracket);
  connect(addBracket_, &QPushButton::clicked, this, &ConditionsPanel::addBracketToCurrentBracket);
  connect(remove_, &QPushButton::clicked, this, &ConditionsPanel::removeCurrentRow);
  refresh();
}

void ConditionsPanel::refresh() {
  // Read before clear(), which deletes the items.
  const QString selected = tree_->currentItem() ? currentName() : QString();
  {
    // Without the blocker, filling the rows would fire itemChanged, and onItemChanged() would take
    // it for the user's clicks.
    const QSignalBlocker blocker(tree_);
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_);
    describe(root, builder_.state().main);
    // describe() has given the root a check state, but the main bracket cannot be switched off. Qt
    // draws a check box wherever check state data is present, so the data is cleared along with
    // the flag.
    root->setFlags(root->flags() & ~Qt::ItemIsUserCheckable);
    root->setData(0, Qt::CheckStateRole, QVariant());
    fillTree(root, builder_.state().main);
    tree_->expandAll();
  }
  selectRow(selected.isEmpty() ? builder_.state().main.name : selected);
  // If the remembered row no longer exists, selectRow() changes nothing and no signal comes; this
  // call still brings the editors up to date.
  loadEditors();
}

// Adds the rows in the bracket's order and descends into sub-brackets. A node that is not a
// condition must hold a bracket, which is dereferenced unchecked.
void ConditionsPanel::fillTree(QTreeWidgetItem* parentItem, const Bracket& bracket) {
  for (const Node& row : bracket.rows) {
    auto* item = new QTreeWidgetItem(parentItem);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    if (const Condition* c = row.condition()) {
      describe(item, *c);
    } else {
      describe(item, *row.bracket());
      fillTree(item, *row.bracket());
    }
  }
}

// A field or operator the structure does not know is shown by its raw name, and an unknown
// operator counts as taking two values so that neither is hidden. Values the operator does not use
// are left blank here but stay in the condition.
void ConditionsPanel::describe(QTreeWidgetItem* item, const Condition& c) const {
  const FieldRef ref = builder_.structure().resolve(c.table, c.field);
  const OperatorDef* op = builder_.structure().findOperator(c.op);
  const int values = op ? valueCount(op->kind) : 2;
  item->setText(0, ref ? ref.field->label : c.table + u'.' + c.field);
  item->setText(1, op ? op->caption : c.op);
  item->setText(2, values >= 1 ? c.value1 : QString());
  item->setText(3, values >= 2 ? c.value2 : QString());
  item->setData(0, kNameRole, c.name);
  item->setCheckState(0, c.enabled ? Qt::Checked : Qt::Unchecked);
}

void ConditionsPanel::describe(QTreeWidgetItem* item, const Bracket& b) const {
  item->setText(0, logicCaption(b.logic));
  item->setData(0, kNameRole, b.name);
  item->setCheckState(0, b.enabled ? Qt::Checked : Qt::Unchecked);
}

QString ConditionsPanel::currentName() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  return item ? item->data(0, kNameRole).toString() : builder_.state().main.name;
}

// Making a row current triggers loadEditors() through the tree's signal. An unknown name leaves
// the selection as it is.
void ConditionsPanel::selectRow(const QString& name) {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->data(0, kNameRole).toString() == name) {
      tree_->setCurrentItem(*it);
      return;
    }
  }
}

// The selected bracket itself, or the one holding the selected condition, so a new row lands
// beside that condition. Falls back to the main bracket.
Bracket& ConditionsPanel::currentBracket() {
  const QString name = currentName();
  if (Bracket* b = builder_.bracket(name)) return *b;
  Bracket* parent = parentOf(builder_.mainBracket(), name);
  return parent ? *parent : builder_.mainBracket();
}

void ConditionsPanel::loadEditors() {
  // Set back on leaving the function, including the early return for brackets.
  const QScopedValueRollback guard(updating_, true);
  const QString name = currentName();
  const Condition* c = builder_.condition(name);
  for (QWidget* editor : {static_cast<QWidget*>(field_), static_cast<QWidget*>(operator_),
                          static_cast<QWidget*>(value1_), static_cast<QWidget*>(value2_)}) {
    editor->setEnabled(c != nullptr);
  }
  remove_->setEnabled(name != builder_.state().main.name);
  logic_->setCurrentIndex(logic_->findData(int(currentBracket().logic)));
  // With a bracket selected the disabled editors keep their last contents, which
  // addConditionToCurrentBracket() uses as the start of a new condition.
  if (!c) return;
  field_->setCurrentIndex(field_->findData(QString(c->table + u'.' + c->field)));
  fillValueChoices(QString(c->table + u'.' + c->field));
  operator_->setCurrentIndex(operator_->findData(c->op));
  const int values = [&] {
    const OperatorDef* op = builder_.structure().findOperator(c->op);
    return op ? valueCount(op->kind) : 2;
  }();
  value1_->setEnabled(values >= 1);
  value2_->setEnabled(values >= 2);
  // Must follow fillValueChoices(). A stored value that is a list entry's key shows that entry's
  // caption; others appear as plain text.
  const int choice = value1_->findData(c->value1);
  if (choice >= 0) {
    value1_->setCurrentIndex(choice);
  } else {
    value1_->setEditText(c->value1);
  }
  value2_->setText(c->value2);
}

void ConditionsPanel::fillValueChoices(const QString& field) {
  // Clearing and refilling changes the text; unblocked, after a field change, applyEditors() would
  // store those passing texts in the condition.
  const QSignalBlocker blocker(value1_);
  const QString text = value1_->currentText();
  value1_->clear();
  const FieldRef ref = builder_.structure().resolve(field);
  if (ref) {
    QList<QPair<QString, QString>> entries = ref.field->values.items;
    // The fixed entries come first, then those the loader returns.
    if (!ref.field->values.sql.isEmpty() && loadValueList_) entries += loadValueList_(ref.field->values.sql);
    for (const auto& [key, caption] : entries) value1_->addItem(caption, key);
  }
  value1_->setEditText(text);
}

// The stored value of a chosen list entry, else the text as typed.
QString ConditionsPanel::firstValue() const {
  const int index = value1_->currentIndex();
  // Typing changes the text but leaves the index where it was, so the index counts just while its
  // caption equals the text.
  if (index >= 0 && value1_->currentText() == value1_->itemText(index)) return value1_->itemData(index).toString();
  return value1_->currentText();
}

void ConditionsPanel::applyEditors() {
  if (updating_) return;
  Condition* c = builder_.condition(currentName());
  if (!c) return;
  const FieldRef ref = builder_.structure().resolve(field_->currentData().toString());
  const OperatorDef* op = builder_.structure().findOperator(operator_->currentData().toString());
  // Checked before the first assignment, so a condition is not left half changed.
  if (!ref || !op) return;
  c->table = ref.table->alias;
  c->field = ref.field->name;
  c->op = op->name;
  c->value1 = firstValue();
  // Stored even if the operator takes no second value, so the text is still there after switching
  // to one that does.
  c->value2 = value2_->text();
  value1_->setEnabled(valueCount(op->kind) >= 1);
  value2_->setEnabled(valueCount(op->kind) >= 2);
  {
    // Otherwise the new texts would fire itemChanged and changed() would be emitted more than once
    // for one edit.
    const QSignalBlocker blocker(tree_);
    describe(tree_->currentItem(), *c);
  }
  Q_EMIT changed();
}

// With a condition selected this changes the bracket around it, so the row to redraw is searched
// by name and need not be the current one.
void ConditionsPanel::applyLogic() {
  if (updating_) return;
  Bracket& b = currentBracket();
  b.logic = Logic(logic_->currentData().toInt());
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->data(0, kNameRole).toString() == b.name) {
      const QSignalBlocker blocker(tree_);
      describe(*it, b);
      // describe() has put a check state on the main row again; remove it as refresh() does.
      if (&b == &builder_.mainBracket()) (*it)->setData(0, Qt::CheckStateRole, QVariant());
    }
  }
  Q_EMIT changed();
}

// Reached by a click on a check box or a call to setCheckState(), as the panel redraws rows with
// the tree's signals blocked. The main bracket and unknown names are ignored without changed().
void ConditionsPanel::onItemChanged(QTreeWidgetItem* item) {
  const QString name = item->data(0, kNameRole).toString();
  const bool on = item->checkState(0) == Qt::Checked;
  if (Condition* c = builder_.condition(name)) {
    c->enabled = on;
  } else if (Bracket* b = builder_.bracket(name); b && b != &builder_.mainBracket()) {
    b->enabled = on;
  } else {
    return;
  }
  Q_EMIT changed();
}

void ConditionsPanel::addConditionToCurrentBracket() {
  if (builder_.structure().tables().empty() || builder_.structure().operators().empty()) return;
  Bracket& parent = currentBracket();
  // The index is -1 after loadEditors() met a field or operator missing from the list; the first
  // entry then serves.
  const QString field = field_->currentIndex() >= 0 ? field_->currentData().toString() : field_->itemData(0).toString();
  const QString op =
      operator_->currentIndex() >= 0 ? operator_->currentData().toString() : operator_->itemData(0).toString();
  QString name;
  try {
    // A failed add shows its message and leaves the tree and selection as they were.
    name = builder_.addCondition(parent, field, op).name;
  } catch (const QueryError& e) {
    QMessageBox::warning(this, QStringLiteral("Bedingung"), e.message());
    return;
  }
  refresh();
  selectRow(name);
  Q_EMIT changed();
}

void ConditionsPanel::addBracketToCurrentBracket() {
  // The new bracket becomes the current row, so the next condition added goes into it.
  const QString name = builder_.addSubBracket(currentBracket(), Logic::And).name;
  refresh();
  selectRow(name);
  Q_EMIT changed();
}

void ConditionsPanel::removeCurrentRow() {
  const QString name = currentName();
  Bracket* parent = parentOf(builder_.mainBracket(), name);
  if (!parent) return;
  // Copied first, since parent points into the tree that removeRow() is about to change.
  const QString parentName = parent->name;
  builder_.removeRow(name);
  refresh();
  selectRow(parentName);
  Q_EMIT changed();
}

}  // namespace velmora::querybuilder
