#include "database/strings/direct_mru.h"

#include "database/strings/strings_data.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>

namespace velmora::database {

namespace {

constexpr int kDropDownLists = 58;

QStringList directListEntries(TIBData* data, int listId, const QStringList& fixedItems) {
  QStringList entries = fixedItems;
  if (!data) return entries;
  data->SelectStrings(kDropDownLists, listId);
  entries << data->GetColumnList(QStringLiteral("STR1")).value_or(QStringList());
  return entries;
}

}  // namespace

template <class Combo>
DirectListCombo<Combo>::DirectListCombo(QWidget* parent) : Combo(parent) {
  this->setEditable(true);
  this->setInsertPolicy(QComboBox::NoInsert);
  button_ = this->lineEdit()->addAction(this->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                        QLineEdit::TrailingPosition);
  QObject::connect(button_, &QAction::triggered, this, [this] { ButtonClick(); });
}

template <class Combo>
void DirectListCombo<Combo>::RefreshItems() {
  const QString text = this->currentText();
  {
    const QSignalBlocker blocker(this);
    this->clear();
    this->addItems(directListEntries(StringData, ObjectID, FixedItems));
    this->setEditText(text);
  }
  itemsReplaced();
}

template <class Combo>
void DirectListCombo<Combo>::ButtonClick() {
  if (!StringData) return;
  StringData->EditList(Caption, Prompt, ObjectID);
  listEdited();
}

template <class Combo>
void DirectListCombo<Combo>::showPopup() {
  if (!acceptsChoice()) return;
  RefreshItems();
  Combo::showPopup();
}

template class DirectListCombo<QComboBox>;
template class DirectListCombo<dataset::DataAware<QComboBox>>;

// ---------------------------------------------------------------- tvelmDirectMRU

tvelmDirectMRU::tvelmDirectMRU(QWidget* parent) : DirectListCombo(parent) {}

void tvelmDirectMRU::listEdited() {
  RefreshItems();
  if (LinkedDirectMRU && LinkedDirectMRU != this) LinkedDirectMRU->RefreshItems();
}

// ---------------------------------------------------------------- tvelmDirectDBMRU

tvelmDirectDBMRU::tvelmDirectDBMRU(QWidget* parent) : DirectListCombo(parent) {
  bind([this](const db::Value&, bool editable) { showField(editable); });
  connect(this, &QComboBox::currentTextChanged, this, [this](const QString& text) { textChanged(text); });
}

bool tvelmDirectDBMRU::datasetEditing() const {
  const dataset::Field* field = link().field();
  if (!field) return false;
  const dataset::DatasetState state = field->dataset().State();
  return state == dataset::DatasetState::dsEdit || state == dataset::DatasetState::dsInsert;
}

void tvelmDirectDBMRU::showField(bool editable) {
  const dataset::Field* field = link().field();
  showing_ = true;
  setEditText(field ? field->asString() : QString());
  showing_ = false;
  itemIndex_ = findText(currentText(), Qt::MatchFixedString);
  setEnabled(field != nullptr);
  lineEdit()->setReadOnly(!(editable && datasetEditing()));
}

void tvelmDirectDBMRU::textChanged(const QString& text) {
  if (showing_) return;
  if (!datasetEditing()) {
    // A choice outside editing (wheel, arrow keys) would show a text the
    // field does not hold: show the field again.
    link().refresh();
    return;
  }
  itemIndex_ = findText(text, Qt::MatchFixedString);
  link().write(text);
}

void tvelmDirectDBMRU::setItemIndex(int Index) {
  if (Index < 0 || Index >= count()) return;
  setCurrentIndex(Index);
  // Outside editing the field's value came back instead; the index then
  // stays what it was set to by showing the field.
  if (currentText() == itemText(Index)) itemIndex_ = Index;
}

bool tvelmDirectDBMRU::acceptsChoice() const { return datasetEditing(); }

void tvelmDirectDBMRU::itemsReplaced() { itemIndex_ = findText(currentText(), Qt::MatchFixedString); }

}  // namespace velmora::database
