#include "desk/datafieldforms/qv_datenfelder.h"

#include "core/branding/brand_messages.h"
#include "core/controls/band_bar.h"
#include "core/log/velmconsole.h"
#include "database/datafields/sql_datenfelder.h"
#include "desk/datafieldforms/fieldsetup.h"
#include "desk/datafields/datenfeld_bereich.h"
#include "desk/datafields/group_manager.h"
#include "desk/datafields/group_menu.h"
#include "desk/datafields/gruppen.h"
#include "desk/dialogs/not_yet_available.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_service.h"
#include "platform/ui/termination.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

QString txt(const char* text) { return ui::translate(text); }

const QStringList kSchemes = {QStringLiteral("Standard Desktop"), QStringLiteral("Big Desktop"),
                              QStringLiteral("Mini Desktop")};

QTreeWidget* listView(QWidget* parent, const char* name) {
  auto* view = new QTreeWidget(parent);
  view->setObjectName(QLatin1String(name));
  view->setHeaderLabels({ui::translate("Bezeichnung")});
  view->header()->resizeSection(0, 220);
  view->setRootIsDecorated(false);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  return view;
}

QPushButton* button(QWidget* parent, const char* caption) { return new QPushButton(ui::translate(caption), parent); }

}  // namespace

Tqv_datenfelder::Tqv_datenfelder(database::TSQLDatenfelder& sql, database::TIBData* strings,
                                 const QString& placementKey, QWidget* parent)
    : QDialog(parent), sql_(sql), strings_(strings), placementKey_(placementKey) {
  setObjectName(QStringLiteral("qv_datenfelder"));
  try {
    setWindowTitle(txt("Gruppen und Datenfelder pflegen"));
    askText = inputBoxOn(this);
    PageControl1 = new QTabWidget;
    pageGruppen = new QWidget;
    grouplist = listView(pageGruppen, "grouplist");
    Button2 = button(pageGruppen, "Neue Gruppe...");
    Button3 = button(pageGruppen, "Löschen");
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(Button2);
    groupButtons->addWidget(Button3);
    groupButtons->addStretch();
    auto* groupColumn = new QVBoxLayout(pageGruppen);
    groupColumn->addWidget(new QLabel(txt("Bestehende Gruppen"), pageGruppen));
    groupColumn->addWidget(grouplist, 1);
    groupColumn->addLayout(groupButtons);
    PageControl1->addTab(pageGruppen, txt("Gruppen"));

    pageFelder = new QWidget;
    fieldlist = listView(pageFelder, "fieldlist");
    activegroup = new QComboBox(pageFelder);
    activegroup->setObjectName(QStringLiteral("activegroup"));
    Button4 = button(pageFelder, "Neues Datenfeld..");
    Button5 = button(pageFelder, "Ändern");
    Button1 = button(pageFelder, "Löschen");
    auto* fieldButtons = new QHBoxLayout;
    for (QPushButton* b : {Button4, Button5, Button1}) fieldButtons->addWidget(b);
    fieldButtons->addStretch();
    auto* fieldColumn = new QVBoxLayout(pageFelder);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel(txt("Gruppe"), pageFelder));
    groupRow->addWidget(activegroup, 1);
    fieldColumn->addLayout(groupRow);
    fieldColumn->addWidget(new QLabel(txt("Felder dieser Gruppe"), pageFelder));
    fieldColumn->addWidget(fieldlist, 1);
    fieldColumn->addLayout(fieldButtons);
    PageControl1->addTab(pageFelder, txt("Datenfelder"));

    previewScroll = new QScrollArea;
    previewScroll->setWidgetResizable(true);
    CoolBar1 = new core::TBandBar;
    previewScroll->setWidget(CoolBar1);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->addWidget(PageControl1);
    Splitter1->addWidget(previewScroll);
    Splitter1->setStretchFactor(1, 1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Splitter1);
    buildMenus();

    connect(Button2, &QPushButton::clicked, this, &Tqv_datenfelder::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tqv_datenfelder::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tqv_datenfelder::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tqv_datenfelder::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &Tqv_datenfelder::Button1Click);
    connect(fieldlist, &QTreeWidget::itemDoubleClicked, this, &Tqv_datenfelder::Button5Click);
    connect(grouplist, &QTreeWidget::itemClicked, this, &Tqv_datenfelder::grouplistDblClick);
    connect(grouplist, &QTreeWidget::itemDoubleClicked, this, &Tqv_datenfelder::grouplistDblClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tqv_datenfelder::PageControl1Change);
    connect(activegroup, &QComboBox::activated, this, &Tqv_datenfelder::activegroupChange);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqv_datenfelder.FormCreate"));
  }
  resize(1000, 640);
  registry::Registry reg;
  if (reg.OpenKeyReadOnly(placementKey_ + QStringLiteral("\\DF")) && reg.ValueExists(QStringLiteral("Left")))
    move(reg.ReadString(QStringLiteral("Left")).toInt(), reg.ReadString(QStringLiteral("Top")).toInt());
}

Tqv_datenfelder::~Tqv_datenfelder() = default;

void Tqv_datenfelder::buildMenus() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  QMenu* groups = bar->addMenu(txt("Gruppen"));
  connect(groups->addAction(txt("Gruppen ausblenden")), &QAction::triggered, this, &Tqv_datenfelder::Neu1Click);
  GruppezurAnsichthinzufgen = groups->addMenu(txt("Gruppe zur Ansicht hinzufügen"));
  connect(groups->addAction(txt("Alle Gruppen anzeigen")), &QAction::triggered, this,
          &Tqv_datenfelder::AlleGruppenanzeigenClick);
  connect(groups->addAction(txt("Gruppe erstellen...")), &QAction::triggered, this, &Tqv_datenfelder::Button2Click);
  QMenu* schema = bar->addMenu(txt("Schema"));
  schema->menuAction()->setVisible(false);
  SchemaSpeichern = schema->addMenu(txt("Schema speichern für"));
  SchemaLaden = schema->addMenu(txt("Schema laden für"));
  for (const QString& name : kSchemes) {
    connect(SchemaSpeichern->addAction(name), &QAction::triggered, this, [this, name] { saveScheme(name); });
    connect(SchemaLaden->addAction(name), &QAction::triggered, this, [this, name] { loadScheme(name); });
  }
  QAction* edit = schema->addAction(txt("Schemas bearbeiten..."));
  edit->setEnabled(false);  // the options dialog's page of the schemes
  setNotYetAvailableNotice(edit, true);
  connect(bar->addAction(txt("Schließen")), &QAction::triggered, this, &QDialog::close);
}

void Tqv_datenfelder::InitGruppen() {
  gruppen_ = new tgruppen(sql_, this);
  gruppen_->setReBar(CoolBar1);
  gruppen_->OnAddGroup = [this](TGruppe& group) { GroupAdded(group); };
  gruppen_->LoadGroups();
  gruppen_->FelderListe = fieldlist;
  connect(CoolBar1, &core::TBandBar::dragStarted, this, [this] { gruppen_->grpm->BeginResize(); });
  connect(CoolBar1, &core::TBandBar::dragFinished, this, [this] { redraw(2, "Tqv_datenfelder.CoolBar1MouseUp"); });
  UpdateTabs();
  fillGroupMenu();
}

void Tqv_datenfelder::GroupAdded(TGruppe& Gruppe) {
  auto* item = new QTreeWidgetItem(grouplist, QStringList{Gruppe.caption});
  item->setData(0, Qt::UserRole, Gruppe.GroupIndex);
  UpdateTabs();
}

void Tqv_datenfelder::UpdateTabs() {
  PageControl1->setTabVisible(PageControl1->indexOf(pageGruppen), true);
  PageControl1->setTabVisible(PageControl1->indexOf(pageFelder), grouplist->topLevelItemCount() > 0);
  PageControl1->setCurrentWidget(pageGruppen);
}

void Tqv_datenfelder::fillGroupMenu() {
  FillGroupMenu(*GruppezurAnsichthinzufgen, sql_, [this](const QString& name) { HinzufuegeGruppe(name); });
}

void Tqv_datenfelder::redraw(int times, const char* reason) {
  if (gruppen_ != nullptr) gruppen_->grpm->ReDraw(times, QLatin1String(reason));
}

TGruppe* Tqv_datenfelder::activeGroup() const {
  return gruppen_ != nullptr ? gruppen_->getGruppe(gruppen_->ActiveGruppe) : nullptr;
}

// ---- groups ----------------------------------------------------------------------------

void Tqv_datenfelder::Button2Click() {
  const std::optional<QString> name =
      askText(txt("Neue Gruppe erstellen..."),
              txt("Bitte geben Sie der Gruppe eine eindeutige Bezeichnung. Beachten Sie, das der Gruppennamen nicht "
                  "nachträglich geändert werden kann."),
              QString());
  if (name && !name->trimmed().isEmpty()) {
    bool exists = false;
    for (int i = 0; i < grouplist->topLevelItemCount(); ++i)
      exists = exists || grouplist->topLevelItem(i)->text(0).compare(*name, Qt::CaseInsensitive) == 0;
    if (exists) {
      ui::messageBox(ui::MessageKind::Information, QString(), txt("Gleichnamige Gruppen sind nicht erlaubt."),
                     ui::Button::Ok);
    } else {
      sql_.AddGroup(*name);
      gruppen_->ShowGruppe(gruppen_->AddGruppe(*name));
      redraw(2, "Tqv_datenfelder.Button2Click");
      fillGroupMenu();
    }
  }
  UpdateTabs();
}

void Tqv_datenfelder::Button3Click() {
  QTreeWidgetItem* selected = grouplist->currentItem();
  if (selected == nullptr) return;
  const QString name = selected->text(0);
  if (!ui::confirm(txt("Möchsten Sie die Gruppe \"%s\" wirklich löschen? Es werden alle Datenfelder und "
                       "Datenfeldinhalt gelöscht.")
                       .replace(QStringLiteral("%s"), name) +
                   txt(" Die Werte der Datenfelder werden dabei bei allen Adressen gelöscht.")) ||
      !ui::confirm(txt("Gruppe \"%s\" wirklich unwiderruflich löschen?").replace(QStringLiteral("%s"), name)))
    return;
  ui::WaitCursor wait;
  try {
    TGruppe* group = gruppen_->getgrpNAme(name);
    if (group != nullptr) gruppen_->ShowGruppe(group);
    if (!sql_.DelGroup(name)) ui::showMessage(core::BrandMessages().MsgDataFieldDeleteError);
    if (group != nullptr) gruppen_->DelToReBar(group->GroupIndex);
    delete selected;
    fillGroupMenu();
    UpdateTabs();
  } catch (const std::exception& e) {
    ui::showMessage(core::BrandMessages().MsgDataFieldDeleteError);
    core::ConsoleLogException(e, QStringLiteral("Tqv_datenfelder.Button3Click"));
  }
}

// ---- fields ------------------------------------------------------------------------------

void Tqv_datenfelder::PageControl1Change() {
  if (PageControl1->currentWidget() != pageFelder || grouplist->topLevelItemCount() == 0) return;
  activegroup->clear();
  for (int i = 0; i < gruppen_->count(); ++i) activegroup->addItem(gruppen_->getGruppe(i)->caption);
  QTreeWidgetItem* selected = grouplist->currentItem();
  const QString name = selected != nullptr ? selected->text(0) : activegroup->itemText(0);
  activegroup->setCurrentIndex(std::max(activegroup->findText(name), 0));
  gruppen_->ShowGroupFields(activegroup->currentText(), true);
}

void Tqv_datenfelder::activegroupChange() {
  gruppen_->ActiveGruppe = activegroup->currentIndex();
  gruppen_->ShowGroupFields(activegroup->currentText(), true);
}

void Tqv_datenfelder::Button4Click() {
  TGruppe* group = activeGroup();
  if (group == nullptr) return;
  TDatenfeldBereich& fields = *group->Felder;
  fields.Gruppenname = group->caption;
  TDatenfeld* added = NewField(fields, strings_);
  if (added == nullptr) return;
  sql_.InsertField(*added);
  if (added->Groupname.compare(group->caption, Qt::CaseInsensitive) != 0)
    gruppen_->ShowGroupFields(added->Groupname, true);
  gruppen_->ShowGroupFields(group->caption, true);
  fillGroupMenu();
  redraw(2, "Tqv_datenfelder.Button4Click");
}

void Tqv_datenfelder::Button5Click() {
  TGruppe* group = activeGroup();
  QTreeWidgetItem* selected = fieldlist->currentItem();
  if (group == nullptr || selected == nullptr) return;
  TDatenfeld* field = group->Felder->fieldOfTag(selected->data(0, Qt::UserRole).toInt());
  if (field == nullptr) return;
  const QString before = field->Groupname;
  const QString groupName = group->caption;
  if (EditField(*group->Felder, *field, strings_) == nullptr) return;
  sql_.UpdateField(*field);
  if (field->Groupname != before) gruppen_->ShowGroupFields(field->Groupname, true);
  gruppen_->ShowGroupFields(groupName, true);
  redraw(2, "Tqv_datenfelder.Button5Click");
}

void Tqv_datenfelder::Button1Click() {
  TGruppe* group = activeGroup();
  QTreeWidgetItem* selected = fieldlist->currentItem();
  if (group == nullptr || selected == nullptr) return;
  if (ui::messageDlg(txt("Möchten Sie das Datenfeld wirklich löschen?") +
                         txt(" Seine Werte werden dabei bei allen Adressen gelöscht."),
                     ui::MessageKind::Confirmation, ui::Button::Ok | ui::Button::Cancel) != ui::mrOk)
    return;
  TDatenfeld* field = group->Felder->fieldOfTag(selected->data(0, Qt::UserRole).toInt());
  if (field == nullptr) return;
  const QString groupName = group->caption;
  const std::unique_ptr<TDatenfeld> removed = group->Felder->RemoveField(field);
  sql_.DeleteField(*removed);
  delete selected;
  gruppen_->ShowGroupFields(groupName, true);
  fillGroupMenu();
  redraw(2, "Tqv_datenfelder.Button1Click");
}

// ---- preview -----------------------------------------------------------------------------

void Tqv_datenfelder::grouplistDblClick() {
  QTreeWidgetItem* selected = grouplist->currentItem();
  if (selected == nullptr) return;
  gruppen_->ShowGruppe(gruppen_->getgrpNAme(selected->text(0)));
  redraw(2, "Tqv_datenfelder.grouplistDblClick");
}

void Tqv_datenfelder::HinzufuegeGruppe(const QString& Name) {
  gruppen_->ShowGruppe(gruppen_->getgrpNAme(Name));
  redraw(2, "Tqv_datenfelder.HinzufuegeGruppe");
}

void Tqv_datenfelder::Neu1Click() {
  gruppen_->ClearReBar(7);
  redraw(2, "Tqv_datenfelder.Neu1Click");
}

void Tqv_datenfelder::AlleGruppenanzeigenClick() {
  gruppen_->ClearReBar(7);
  gruppen_->ReadFromMemory();
}

void Tqv_datenfelder::saveScheme(const QString& name) {
  gruppen_->grpm->FileName = name + QStringLiteral(".dsk");
  gruppen_->grpm->writeConfig();
}

void Tqv_datenfelder::loadScheme(const QString& name) {
  gruppen_->grpm->FileName = name + QStringLiteral(".dsk");
  gruppen_->ReadFromGruppenFile();
}

void Tqv_datenfelder::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!ui::terminationRequested()) redraw(1, "Tqv_datenfelder.FormResize");
}

void Tqv_datenfelder::closeEvent(QCloseEvent* event) {
  if (gruppen_ != nullptr) gruppen_->grpm->BeginResize();
  registry::Registry reg;
  if (reg.OpenKey(placementKey_ + QStringLiteral("\\DF"), true)) {
    reg.WriteString(QStringLiteral("Left"), QString::number(x()));
    reg.WriteString(QStringLiteral("Top"), QString::number(y()));
  }
  QDialog::closeEvent(event);
}

void ShowDataFieldAdministration(database::TSQLDatenfelder& sql, database::TIBData* strings,
                                 const QString& placementKey, QWidget* parent) {
  const auto onChange = std::exchange(sql.OnDataFieldChange, nullptr);
  Tqv_datenfelder form(sql, strings, placementKey, parent);
  form.InitGruppen();
  form.exec();
  sql.OnDataFieldChange = onChange;
}

}  // namespace velmora::desk
