#pragma once

#include "platform/dataset/widgets/data_aware.h"

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;

// The drop-down edits over a list of the Strings table (OBJECT 58, ID =
// ObjectID): the entries are the fixed list (FixedItems, when set) followed
// by the stored texts in alphabetical order, read anew on every drop-down
// because other users change the lists. The button inside the edit opens
// the list editor on the same list (Caption, Prompt) and refreshes the
// entries when it closes.
namespace velmora::database {

class TIBData;

template <class Combo>
class DirectListCombo : public Combo {
 public:
  TIBData* StringData = nullptr;
  int ObjectID = 0;
  QString Caption;
  QString Prompt;
  QStringList FixedItems;

  // Replaces the entries; the text in the edit stays.
  void RefreshItems();
  // The edit's button: the list editor, then the refreshed entries.
  void ButtonClick();
  QAction* button() const { return button_; }

  void showPopup() override;

 protected:
  explicit DirectListCombo(QWidget* parent);
  // After the list editor closed.
  virtual void listEdited() { RefreshItems(); }
  // False while the edit takes no choice (the popup then stays closed).
  virtual bool acceptsChoice() const { return true; }
  // Called after the entries were replaced.
  virtual void itemsReplaced() {}

 private:
  QAction* button_ = nullptr;
};

extern template class DirectListCombo<QComboBox>;
extern template class DirectListCombo<dataset::DataAware<QComboBox>>;

// The edit on its own; LinkedDirectMRU is refreshed together with it.
class tvelmDirectMRU : public DirectListCombo<QComboBox> {
 public:
  explicit tvelmDirectMRU(QWidget* parent = nullptr);

  QPointer<tvelmDirectMRU> LinkedDirectMRU;

 protected:
  void listEdited() override;
};

// The edit bound to a text field of a dataset. Every change of its text
// while the dataset edits or inserts is written into the field; outside
// editing the edit is read-only and offers no choice. ItemIndex is the
// text's place among the entries (ignoring case; -1 when not there).
class tvelmDirectDBMRU : public DirectListCombo<dataset::DataAware<QComboBox>> {
 public:
  explicit tvelmDirectDBMRU(QWidget* parent = nullptr);

  int ItemIndex() const { return itemIndex_; }
  // Shows entry Index; values outside the entries are ignored.
  void setItemIndex(int Index);

 protected:
  bool acceptsChoice() const override;
  void itemsReplaced() override;

 private:
  bool datasetEditing() const;
  void textChanged(const QString& text);
  void showField(bool editable);

  int itemIndex_ = -1;
  bool showing_ = false;  // the field's value is being put into the edit
};

}  // namespace velmora::database
