#pragma once

#include "desk/datafieldforms/text_query.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTreeWidget;

namespace velmora::core {
class TBandBar;
}
namespace velmora::database {
class TIBData;
class TSQLDatenfelder;
}  // namespace velmora::database

// "Gruppen und Datenfelder pflegen": data-field groups and their fields are
// created, changed and deleted here, with a preview of the groups on a band
// bar of its own. Every action is written at once.
namespace velmora::desk {

class TGruppe;
class tgruppen;

class Tqv_datenfelder : public QDialog {
  Q_OBJECT

 public:
  // placementKey: the user's workstation key; the form keeps its position
  // under its section "DF".
  Tqv_datenfelder(database::TSQLDatenfelder& sql, database::TIBData* strings, const QString& placementKey,
                  QWidget* parent = nullptr);
  ~Tqv_datenfelder() override;

  QTabWidget* PageControl1;
  QWidget* pageGruppen;
  QWidget* pageFelder;
  QTreeWidget* grouplist;
  QPushButton* Button2;  // "Neue Gruppe..."
  QPushButton* Button3;  // "Löschen" (group)
  QTreeWidget* fieldlist;
  QComboBox* activegroup;
  QPushButton* Button4;  // "Neues Datenfeld.."
  QPushButton* Button5;  // "Ändern"
  QPushButton* Button1;  // "Löschen" (field)
  QSplitter* Splitter1;
  QScrollArea* previewScroll;
  core::TBandBar* CoolBar1;
  QMenu* GruppezurAnsichthinzufgen;
  QMenu* SchemaSpeichern;
  QMenu* SchemaLaden;

  TextQuery askText;
  tgruppen& gruppen() const { return *gruppen_; }

  void InitGruppen();
  void GroupAdded(TGruppe& Gruppe);
  void UpdateTabs();

 public Q_SLOTS:
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button1Click();
  void grouplistDblClick();
  void HinzufuegeGruppe(const QString& Name);
  void Neu1Click();
  void AlleGruppenanzeigenClick();
  void PageControl1Change();
  void activegroupChange();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void fillGroupMenu();
  void saveScheme(const QString& name);
  void loadScheme(const QString& name);
  TGruppe* activeGroup() const;
  void redraw(int times, const char* reason);

  database::TSQLDatenfelder& sql_;
  database::TIBData* strings_;
  QString placementKey_;
  tgruppen* gruppen_ = nullptr;
};

// The main window's command: the form over the program's data fields,
// modally; the data-change event is off meanwhile.
void ShowDataFieldAdministration(database::TSQLDatenfelder& sql, database::TIBData* strings,
                                 const QString& placementKey, QWidget* parent);

}  // namespace velmora::desk
