#pragma once

#include "platform/querybuilder/query_builder.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Shows the conditions tree of a query builder and edits it: the main
// bracket and its sub-brackets with their "und"/"oder" logic, the
// conditions with field, operator and values, each row switched on or off
// by its check box. Every change goes to the builder at once and is
// announced by changed(). The builder is not owned and must outlive the
// panel; after the builder was changed from outside (a state loaded), call
// refresh().
namespace velmora::querybuilder {

class ConditionsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit ConditionsPanel(QueryBuilder& builder, QWidget* parent = nullptr);

  void refresh();

  // Runs the statement of a field's value list (two columns: value,
  // caption); the panel has no database of its own. Without a loader only
  // the fixed entries of a value list are offered. It runs whenever such a
  // field is chosen or a condition on it selected (a loader may cache).
  using ValueListLoader = std::function<QList<QPair<QString, QString>>(const QString& sql)>;
  void setValueListLoader(ValueListLoader loader) { loadValueList_ = std::move(loader); }

  // The name of the selected row; the main bracket's when none is selected.
  QString currentName() const;
  void selectRow(const QString& name);

  // The commands of the buttons, for the keyboard and for callers.
  void addConditionToCurrentBracket();
  void addBracketToCurrentBracket();
  void removeCurrentRow();

  QTreeWidget* tree() const { return tree_; }
  QComboBox* fieldEditor() const { return field_; }
  QComboBox* operatorEditor() const { return operator_; }
  QComboBox* firstValueEditor() const { return value1_; }
  QLineEdit* secondValueEditor() const { return value2_; }
  QComboBox* logicEditor() const { return logic_; }
  QPushButton* removeButton() const { return remove_; }

 Q_SIGNALS:
  void changed();

 private:
  void fillTree(QTreeWidgetItem* parentItem, const Bracket& bracket);
  void describe(QTreeWidgetItem* item, const Condition& c) const;
  void describe(QTreeWidgetItem* item, const Bracket& b) const;
  void loadEditors();
  void fillValueChoices(const QString& field);
  void applyEditors();
  void applyLogic();
  void onItemChanged(QTreeWidgetItem* item);
  Bracket& currentBracket();
  QString firstValue() const;

  QueryBuilder& builder_;
  QTreeWidget* tree_;
  QComboBox* field_;
  QComboBox* operator_;
  QComboBox* value1_;
  QLineEdit* value2_;
  QComboBox* logic_;
  QPushButton* addCondition_;
  QPushButton* addBracket_;
  QPushButton* remove_;
  ValueListLoader loadValueList_;
  bool updating_ = false;
};

}  // namespace velmora::querybuilder
