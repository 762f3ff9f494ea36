/*
 * A dialog for editing the folder tree of letter templates. FormCreate fills the tree from the
 * scheme, and the buttons then add, rename and delete folders in the tree widget alone; nothing
 * reaches the scheme before saveAndClose. After saving, the scheme is asked which templates lost
 * their folder. If there are some, the dialog stays open, shows their list and swaps its button
 * row for a single close button. The flag changed_ decides whether closing asks about saving.
 */
#include "desk/templatefolders/qv_hrystructur.h"

#include "core/controls/template_tree.h"
#include "core/log/velmconsole.h"
#include "desk/hierarchy/hry_scheme.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <optional>

namespace velmora::desk {

namespace {

// The folder the user selected; null when none is.
QTreeWidgetItem* selectedFolder(const QTreeWidget& tree) {
  // Reads the selection and not the current item, which in Qt can be an item that is not selected.
  const QList<QTreeWidgetItem*> selected = tree.selectedItems();
  return selected.isEmpty() ? nullptr : selected.constFirst();
}

// Levels are counted from 0 at the top; the template folder columns O1..O5
// hold five.
constexpr int kDeepestLevel = 4;
constexpr int kFolderImage = 0;

// Looks at the direct children only and ignores case, so "Briefe" also finds "briefe".
QTreeWidgetItem* childNamed(const QTreeWidgetItem& parent, const QString& name) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.child(i)->text(0).compare(name, Qt::CaseInsensitive) == 0) return parent.child(i);
  return nullptr;
}

QTreeWidgetItem* topLevelNamed(const QTreeWidget& tree, const QString& name) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    if (tree.topLevelItem(i)->text(0).compare(name, Qt::CaseInsensitive) == 0) return tree.topLevelItem(i);
  return nullptr;
}

void tellFolderExists() {
  ui::messageBox(ui::MessageKind::Information, QString(), ui::translate("Ordner existiert bereits."), ui::Button::Ok);
}

bool askYes(const QString& text) {
  return ui::messageDlg(text, ui::MessageKind::Confirmation, ui::Button::Yes | ui::Button::No) == ui::mrYes;
}

// The item has no parent yet, so the caller must add it to the tree, which then owns it. The
// editable flag lets Button3Click open an editor on it.
QTreeWidgetItem* newFolder(const QString& name) {
  auto* item = new QTreeWidgetItem(QStringList{name});
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  return item;
}

}  // namespace

// The order of the calls fixes the layout from top to bottom: tree, panel, buttons. FormCreate
// comes last because it loads into TreeView1.
Tqv_hrystructur::Tqv_hrystructur(THryScheme* Scheme, QWidget* parent) : QDialog(parent), scheme_(Scheme) {
  setObjectName(QStringLiteral("qv_hrystructur"));
  setWindowTitle(ui::translate("Briefvorlage organisieren"));
  auto* layout = new QVBoxLayout(this);
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::EditKeyPressed);
  layout->addWidget(TreeView1, 1);
  buildPanel();
  buildButtons();
  resize(420, 480);
  FormCreate();
}

Tqv_hrystructur::~Tqv_hrystructur() = default;

void Tqv_hrystructur::buildPanel() {
  scaned = new QWidget(this);
  scaned->setObjectName(QStringLiteral("scaned"));
  auto* layout = new QVBoxLayout(scaned);
  auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(ui::translate("Geänderte Zuweisungen")), scaned);
  auto* text = new QLabel(ui::translate("Die folgenden Briefvorlagen haben aufgrund der Änderungen keine Zuweisung "
                                        "mehr. Die Zuweisung lässt sich im Dialog \"Briefvorlagen\" über den Filter "
                                        "\"Ohne Zuweisung\" vornehmen."),
                          scaned);
  text->setWordWrap(true);
  ListBox1 = new QListWidget(scaned);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  layout->addWidget(title);
  layout->addWidget(text);
  layout->addWidget(ListBox1);
  scaned->hide();
  // The local variable layout hides the member function of that name, hence this->. The panel has
  // the same stretch as the tree, so the two share the height once it is shown; hidden, it takes
  // no room.
  static_cast<QVBoxLayout*>(this->layout())->addWidget(scaned, 1);
}

void Tqv_hrystructur::buildButtons() {
  ButtonPages = new QStackedWidget(this);
  auto* editing = new QWidget(ButtonPages);
  auto* row = new QHBoxLayout(editing);
  row->setContentsMargins(0, 0, 0, 0);
  Button9 = new QPushButton(ui::translate("Neu"), editing);
  Button10 = new QPushButton(ui::translate("Ändern"), editing);
  Button11 = new QPushButton(ui::translate("Löschen"), editing);
  btn_back = new QPushButton(ui::translate("Schließen"), editing);
  for (QPushButton* button : {Button9, Button10, Button11}) row->addWidget(button);
  row->addStretch();
  row->addWidget(btn_back);
  auto* scanned = new QWidget(ButtonPages);
  auto* scannedRow = new QHBoxLayout(scanned);
  scannedRow->setContentsMargins(0, 0, 0, 0);
  btnscanclose = new QPushButton(ui::translate("Schließen"), scanned);
  scannedRow->addStretch();
  scannedRow->addWidget(btnscanclose);
  // The order gives the page numbers used later: 0 for editing, 1 for the close button shown with
  // the list.
  ButtonPages->addWidget(editing);
  ButtonPages->addWidget(scanned);
  static_cast<QVBoxLayout*>(layout())->addWidget(ButtonPages);

  const std::pair<QPushButton*, const char*> names[] = {{Button9, "Button9"},
                                                        {Button10, "Button10"},
                                                        {Button11, "Button11"},
                                                        {btn_back, "btn_back"},
                                                        {btnscanclose, "btnscanclose"}};
  for (const auto& [button, name] : names) {
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    button->setAutoDefault(false);
  }
  // The numbers of buttons and slots do not correspond: Button9 adds through Button1Click,
  // Button10 renames through Button3Click, and Button11 deletes through Button2Click.
  connect(Button9, &QPushButton::clicked, this, &Tqv_hrystructur::Button1Click);
  connect(Button10, &QPushButton::clicked, this, &Tqv_hrystructur::Button3Click);
  connect(Button11, &QPushButton::clicked, this, &Tqv_hrystructur::Button2Click);
  connect(btn_back, &QPushButton::clicked, this, &Tqv_hrystructur::btn_backClick);
  connect(btnscanclose, &QPushButton::clicked, this, &Tqv_hrystructur::btnscancloseClick);
}

void Tqv_hrystructur::FormCreate() {
  changed_ = false;
  // An exception while loading is logged and not passed on, so the dialog still opens with what
  // the tree holds by then. Without a scheme the tree stays empty.
  try {
    if (scheme_ != nullptr) scheme_->LoadTreeView(TreeView1);
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
      core::templatetree::setImage(*TreeView1->topLevelItem(i), kFolderImage);
    // Visits the folders of all levels, unlike the loop above, which gives the image to the top
    // level alone. Without this flag neither the edit key nor editItem opens an editor.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) (*it)->setFlags((*it)->flags() | Qt::ItemIsEditable);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqv_hrystructur.FormCreate"));
  }
}

// With refuseDuplicate, a name already used at the top level is reported and not added. Folders of
// the same name further down do not count.
void Tqv_hrystructur::addTopLevel(const QString& name, bool refuseDuplicate) {
  if (refuseDuplicate && topLevelNamed(*TreeView1, name) != nullptr) {
    tellFolderExists();
    return;
  }
  QTreeWidgetItem* item = newFolder(name);
  core::templatetree::setImage(*item, kFolderImage);
  TreeView1->addTopLevelItem(item);
}

// Refuses a name the parent already has, with a message, and a level that is too deep, without
// one. A parent at level 3 gives 4 and is accepted; one at level 4 gives 5 and is not.
void Tqv_hrystructur::addChild(QTreeWidgetItem& parent, const QString& name) {
  if (childNamed(parent, name) != nullptr) {
    tellFolderExists();
    return;
  }
  // A folder below the deepest level has no column to be filed in.
  if (core::templatetree::depth(&parent) + 1 > kDeepestLevel) return;
  parent.addChild(newFolder(name));
  parent.setExpanded(true);
}

void Tqv_hrystructur::Button1Click() {
  changed_ = true;
  const std::optional<QString> name =
      ui::inputQuery(ui::translate("Ordner Bezeichnung eingeben."),
                     ui::translate("Bitte geben Sie eine Bezeichnung für Ordner ein:"), QString());
  // No value means the input was cancelled; an empty name is treated the same way.
  if (!name || name->isEmpty()) return;
  QTreeWidgetItem* selected = selectedFolder(*TreeView1);
  if (selected == nullptr) {
    addTopLevel(*name, false);
    return;
  }
  // A selected top-level folder leaves a choice: Yes puts the new folder below it, No beside it.
  // For a deeper selection the question is skipped and the folder goes below the selected one.
  if (selected->parent() == nullptr && !askYes(ui::translate("Soll der neue Ordner unter \"%s\" eingefügt werden?")
                                                   .replace(QStringLiteral("%s"), selected->text(0)))) {
    addTopLevel(*name, true);
    return;
  }
  addChild(*selected, *name);
}

void Tqv_hrystructur::Button3Click() {
  changed_ = true;
  // Renames in place: this only opens the editor on the name, and the tree takes over the text
  // when the editing ends.
  if (QTreeWidgetItem* selected = selectedFolder(*TreeView1)) TreeView1->editItem(selected, 0);
}

void Tqv_hrystructur::Button2Click() {
  changed_ = true;
  QTreeWidgetItem* selected = selectedFolder(*TreeView1);
  if (selected == nullptr) return;
  if (!askYes(ui::translate("\"%s\" löschen?").replace(QStringLiteral("%s"), selected->text(0)))) return;
  // The destructor also takes the item out of the tree, so it needs no removal first. The scheme
  // does not learn of it before the tree is saved.
  delete selected;  // with every folder below it
}

// True lets the dialog close. False keeps it open for one of two reasons: the tree could not be
// saved, or there is a list of templates for the user to read.
bool Tqv_hrystructur::saveAndClose() {
  if (scheme_ == nullptr || !scheme_->SaveTreeView(TreeView1)) {
    ui::messageBox(ui::MessageKind::Error, QString(),
                   ui::translate("Die Ordnerstruktur konnte nicht gespeichert werden. Die Zuweisungen der "
                                 "Briefvorlagen bleiben unverändert."),
                   ui::Button::Ok);
    return false;
  }
  bool conflict = false;
  // Runs only after a successful save, so the templates listed are those left without a folder by
  // the stored tree.
  const std::optional<QStringList> detached = scheme_->ScanForWrongLinking(*TreeView1, conflict);
  if (!detached || detached->isEmpty()) return true;
  ListBox1->clear();
  ListBox1->addItems(*detached);
  scaned->show();
  // The button on this page closes without asking again, because the tree is already saved at this
  // point.
  ButtonPages->setCurrentIndex(1);
  return false;
}

void Tqv_hrystructur::btn_backClick() {
  // The order of the conditions matters: the question comes only when changed_ is set, and saving
  // only after Yes. After No the dialog closes and the edits are dropped.
  if (changed_ && askYes(ui::translate("Möchten Sie Ihre Änderungen speichern?")) && !saveAndClose()) return;
  accept();
}

void Tqv_hrystructur::btnscancloseClick() {
  // Goes back to the editing state before closing, so the dialog would not come up with the old
  // list if it were shown again.
  scaned->hide();
  ButtonPages->setCurrentIndex(0);
  accept();
}

}  // namespace velmora::desk
