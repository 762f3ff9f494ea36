// The conditions panel edits the builder's tree through its controls.
#include "platform/querybuilder/widgets/conditions_panel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace velmora::querybuilder {
namespace {

// The fields cover the three sources of a value editor's choices: none, fixed entries and an SQL
// statement. The fixed entries give the stored value first and the caption second, so "Herr"
// stands for 1.
Structure smallModel() {
  Structure s;
  Table address{"ADRESSE", {}, "Adressen", {}};
  address.fields.push_back({"ADRESS_ID", "Adress-ID", "Adresse", FieldType::Integer, {}});
  address.fields.push_back({"ORT", "Ort", "Adresse", FieldType::String, {}});
  address.fields.push_back({"PLZ", "PLZ", "Adresse", FieldType::String, {}});
  s.addTable(std::move(address));
  Table person{"AP", {}, "Ansprechpartner", {}};
  person.fields.push_back(
      {"GESCHLECHT", "Geschlecht", "Person", FieldType::Integer, {{}, {{"0", "Frau"}, {"1", "Herr"}}}});
  s.addTable(std::move(person));
  Table data{"E7", {}, "Messe", {}};
  data.fields.push_back({"WERT",
                         "Messe",
                         "Datenfelder",
                         FieldType::String,
                         {"SELECT WERT, WERT FROM EVALUE WHERE EIGENSCHAFT_ID=7", {}}});
  s.addTable(std::move(data));
  s.addLink({"ADRESSE", "ADRESS_ID", "E7", "ADRESS_ID", LinkKind::LeftOuter});
  s.addLink({"ADRESSE", "ADRESS_ID", "AP", "ADRESS_ID", LinkKind::LeftOuter});
  s.addOperator({"Equal", "ist gleich", OperatorKind::Equal});
  s.addOperator({"StartsWith", "beginnt mit", OperatorKind::StartsWith});
  s.addOperator({"IsNull", "ist leer", OperatorKind::IsNull});
  return s;
}

// Drives a real builder through the panel's controls and counts how often changed() is emitted.
class ConditionsPanelTest : public ::testing::Test {
 protected:
  ConditionsPanelTest() : builder(model), panel(builder) {
    builder.addResultField("{ADRESS_ID}");
    QObject::connect(&panel, &ConditionsPanel::changed, [this] { ++changes; });
  }

  // Literals put the values into the lines themselves, so the tests can compare finished SQL text.
  QStringList where() { return builder.generate(ValueMode::Literals).conditionLines; }

  // Needs a condition as the current row, because the panel ignores these edits on a bracket.
  // Fields are found by their full name, such as ADRESSE.ORT, operators by name and not by
  // caption.
  void editCurrent(const QString& field, const QString& op, const QString& value) {
    panel.fieldEditor()->setCurrentIndex(panel.fieldEditor()->findData(field));
    panel.operatorEditor()->setCurrentIndex(panel.operatorEditor()->findData(op));
    panel.firstValueEditor()->setEditText(value);
  }

  // Looked up anew at each use: adding or removing a row rebuilds the tree and deletes the old
  // items. Returns null for a name without a row.
  QTreeWidgetItem* item(const QString& name) {
    for (QTreeWidgetItemIterator it(panel.tree()); *it; ++it) {
      if ((*it)->data(0, Qt::UserRole).toString() == name) return *it;
    }
    return nullptr;
  }

  // Members are built in this order and destroyed in reverse: the builder is made from the model,
  // and the panel holds a reference to the builder.
  Structure model = smallModel();
  QueryBuilder builder;
  ConditionsPanel panel;
  int changes = 0;
};

TEST_F(ConditionsPanelTest, BuildsBracketsAndConditionsThroughItsControls) {
  panel.addConditionToCurrentBracket();
  editCurrent("ADRESSE.ORT", "Equal", "Bonn");
  // The name outlives the tree rebuilds that follow, which an item pointer would not.
  const QString city = panel.currentName();

  panel.selectRow(builder.mainBracket().name);
  panel.addBracketToCurrentBracket();
  const QString bracket = panel.currentName();
  // A new bracket starts with "und", so the switch to "oder" has to pass through the logic editor
  // to reach the SQL below.
  panel.logicEditor()->setCurrentIndex(panel.logicEditor()->findData(int(Logic::Or)));
  panel.addConditionToCurrentBracket();
  editCurrent("ADRESSE.PLZ", "StartsWith", "53");
  // The condition just added is the current row; going back to the bracket selects the target
  // explicitly.
  panel.selectRow(bracket);
  panel.addConditionToCurrentBracket();
  editCurrent("ADRESSE.PLZ", "StartsWith", "50");

  // The first line carries no connector and the next begins with the main bracket's AND, while the
  // inner rows are joined by OR in parentheses.
  EXPECT_EQ(where(), QStringList({"ADRESSE.ORT = 'Bonn'",
                                  "AND (ADRESSE.PLZ STARTING WITH '53' OR ADRESSE.PLZ STARTING WITH '50')"}));
  EXPECT_EQ(item(city)->text(0), "Ort");
  EXPECT_EQ(item(city)->text(2), "Bonn");
  EXPECT_EQ(item(bracket)->text(0), "Eine der Bedingungen (oder)");
  EXPECT_GT(changes, 0);

  // Check boxes switch rows off without removing them.
  item(city)->setCheckState(0, Qt::Unchecked);
  // With the city off, the bracket's line comes first and loses its leading AND.
  EXPECT_EQ(where(), QStringList({"(ADRESSE.PLZ STARTING WITH '53' OR ADRESSE.PLZ STARTING WITH '50')"}));
  item(bracket)->setCheckState(0, Qt::Unchecked);
  // Switching the bracket off drops both conditions inside it, although their own boxes are still
  // checked.
  EXPECT_TRUE(where().isEmpty());
  item(city)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(where(), QStringList({"ADRESSE.ORT = 'Bonn'"}));

  panel.selectRow(bracket);
  panel.removeCurrentRow();
  EXPECT_EQ(builder.bracket(bracket), nullptr);
  EXPECT_EQ(item(bracket), nullptr);
  // After a removal the selection moves to the parent of the removed row.
  EXPECT_EQ(panel.currentName(), builder.mainBracket().name);
  EXPECT_FALSE(panel.removeButton()->isEnabled());  // the main bracket stays
}

TEST_F(ConditionsPanelTest, ValueEditorsFollowFieldAndOperator) {
  panel.addConditionToCurrentBracket();
  panel.fieldEditor()->setCurrentIndex(panel.fieldEditor()->findData("AP.GESCHLECHT"));
  panel.operatorEditor()->setCurrentIndex(panel.operatorEditor()->findData("Equal"));
  ASSERT_EQ(panel.firstValueEditor()->count(), 2);
  // Picking the caption must store the key: "Herr" becomes 1, written without quotes because the
  // field is an integer.
  panel.firstValueEditor()->setCurrentIndex(panel.firstValueEditor()->findText("Herr"));
  EXPECT_EQ(builder.condition(panel.currentName())->value1, "1");
  EXPECT_EQ(where(), QStringList{"AP.GESCHLECHT = 1"});

  // An operator without values disables both value editors, and the 1 chosen before no longer
  // shows in the SQL.
  panel.operatorEditor()->setCurrentIndex(panel.operatorEditor()->findData("IsNull"));
  EXPECT_FALSE(panel.firstValueEditor()->isEnabled());
  EXPECT_FALSE(panel.secondValueEditor()->isEnabled());
  EXPECT_EQ(where(), QStringList{"AP.GESCHLECHT IS NULL"});
}

TEST_F(ConditionsPanelTest, ValueListStatementsGoThroughTheLoader) {
  QStringList asked;
  panel.setValueListLoader([&](const QString& sql) {
    asked << sql;
    return QList<QPair<QString, QString>>{{"CeBIT", "CeBIT"}, {"Hannover", "Hannover"}};
  });
  panel.addConditionToCurrentBracket();
  panel.fieldEditor()->setCurrentIndex(panel.fieldEditor()->findData("E7.WERT"));
  // Exactly one request: the fields current before have no statement, and choosing this one fills
  // the choices once.
  EXPECT_EQ(asked, QStringList{"SELECT WERT, WERT FROM EVALUE WHERE EIGENSCHAFT_ID=7"});
  ASSERT_EQ(panel.firstValueEditor()->count(), 2);
  panel.firstValueEditor()->setCurrentIndex(1);
  EXPECT_EQ(builder.condition(panel.currentName())->value1, "Hannover");
}

TEST_F(ConditionsPanelTest, RefreshShowsAStateLoadedFromOutside) {
  // A second builder on the same model prepares the state, so the panel has seen none of these
  // changes.
  QueryBuilder other(model);
  other.addResultField("{ADRESS_ID}");
  other.mainBracket().logic = Logic::Or;
  other.addCondition(other.mainBracket(), "ORT", "Equal", "Köln").enabled = false;
  Bracket& inner = other.addSubBracket(other.mainBracket(), Logic::And);
  other.addCondition(inner, "PLZ", "StartsWith", "5");
  builder.loadState(other.saveState());
  // Loading a state does not notify the panel; the rows appear with this call.
  panel.refresh();

  QTreeWidgetItem* root = panel.tree()->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), "Eine der Bedingungen (oder)");
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(root->child(0)->text(1), "ist gleich");
  // The main bracket's second row is the inner bracket, and its first child is the PLZ condition.
  EXPECT_EQ(root->child(1)->child(0)->text(2), "5");

  // Selecting a condition shows it in the editors without changing it.
  const int before = changes;
  // Loading the editors sets several controls, whose signals the panel must swallow. The unchanged
  // counter shows that no edit was announced, and the equal states show that nothing was written
  // back.
  panel.tree()->setCurrentItem(root->child(1)->child(0));
  EXPECT_EQ(panel.fieldEditor()->currentData().toString(), "ADRESSE.PLZ");
  EXPECT_EQ(panel.firstValueEditor()->currentText(), "5");
  EXPECT_EQ(changes, before);
  EXPECT_EQ(builder.saveState(), other.saveState());
}

TEST_F(ConditionsPanelTest, TheTreeShowsBracketAndFieldNamesInFull) {
  // A narrow panel, so that column 0 has to claim its width instead of getting it from spare room.
  panel.resize(420, 300);
  panel.show();
  Bracket& inner = builder.addSubBracket(builder.mainBracket(), Logic::Or);
  builder.addCondition(inner, "ORT", "StartsWith", "K");
  panel.refresh();
  const QFontMetrics metrics(panel.tree()->font());
  for (QTreeWidgetItemIterator it(panel.tree()); *it; ++it) {
    // The deepest row, main bracket to inner bracket to condition, sits three indentation steps
    // in, counting the one for the root's expand arrow. Shallower rows are held to the same
    // allowance.
    const int needed = metrics.horizontalAdvance((*it)->text(0)) + panel.tree()->indentation() * 3;
    EXPECT_GE(panel.tree()->columnWidth(0), needed) << (*it)->text(0).toStdString();
  }
}

}  // namespace
}  // namespace velmora::querybuilder
