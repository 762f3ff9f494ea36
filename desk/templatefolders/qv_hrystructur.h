#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// "Briefvorlage organisieren": the folder tree of the letter templates (the
// hierarchy service's scheme), at most five levels deep (0 to 4). "Neu",
// "Ändern" and "Löschen" edit the tree; "Schließen" asks whether to save a
// changed tree. The tree is stored before any template is detached from a
// folder that is gone, and only when storing succeeded: a template never
// loses its folder to a tree that was not kept. Detached templates are
// listed on the panel "Geänderte Zuweisungen" before the dialog closes.
// Made for one modal showing.
namespace velmora::desk {

class THryScheme;

class Tqv_hrystructur : public QDialog {
  Q_OBJECT

 public:
  // FormCreate: the tree from the scheme. Without a scheme the tree starts
  // empty and saving it fails (and says so).
  explicit Tqv_hrystructur(THryScheme* Scheme, QWidget* parent = nullptr);
  ~Tqv_hrystructur() override;

  QTreeWidget* TreeView1 = nullptr;
  QStackedWidget* ButtonPages = nullptr;  // the editing buttons; the single "Schließen"
  QPushButton *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *btn_back = nullptr;
  QPushButton* btnscanclose = nullptr;
  QWidget* scaned = nullptr;  // "Geänderte Zuweisungen"
  QListWidget* ListBox1 = nullptr;

  bool changed() const { return changed_; }

 public Q_SLOTS:
  void Button1Click();  // "Neu"
  void Button3Click();  // "Ändern"
  void Button2Click();  // "Löschen"
  void btn_backClick();
  void btnscancloseClick();

 private:
  void FormCreate();
  void buildPanel();
  void buildButtons();
  // Adds the name as a new top-level folder unless one of that name
  // (ignoring case) exists and `refuseDuplicate` is set.
  void addTopLevel(const QString& name, bool refuseDuplicate);
  void addChild(QTreeWidgetItem& parent, const QString& name);
  // Stores the tree, then detaches the templates whose folder is gone;
  // false when the dialog stays open.
  bool saveAndClose();

  THryScheme* scheme_;
  bool changed_ = false;
};

}  // namespace velmora::desk
