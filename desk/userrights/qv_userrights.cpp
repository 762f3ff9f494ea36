/*
 * Edits the rights and data groups of one user in a dialog with two pages, each showing all pairs
 * on the left and the granted ones on the right. The SH holders are the working state and the
 * views are refilled from them, so a row number in a view serves as an index into its holder.
 * Buttons and drops change SHUser and SHUserGroup in memory only; the database is written when
 * Button5Click calls storeGranted. MITARBEITER_ID has to be set before LoadUserRights, which
 * selects the stored rows by it.
 */
#include "desk/userrights/qv_userrights.h"

#include "core/log/velmconsole.h"
#include "database/logindialogs/file_choice.h"
#include "database/rights/rights_catalogue.h"
#include "database/strings/strings_data.h"
#include "desk/userrights/granted_pairs.h"
#include "desk/userrights/rights_list_view.h"
#include "platform/db/transaction.h"
#include "platform/os/folders.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace velmora::desk {

namespace {

// The Strings kinds the editor writes, for the user's MITARBEITER_ID.
constexpr int kRightsObject = 3;
constexpr int kGroupsObject = 4;
// State image and image of every list item.
constexpr int kItemImage = 1;

// Only the captions reach the view. The identifiers stay in the holder and are found again by row
// position, so a view must keep the holder's order.
void fill(QTreeWidget* view, const database::TvmStrHolder& holder) {
  database::TvmStrHolder::FillListView(view, &holder.Strings1, kItemImage, kItemImage);
}

void addSelected(const RightsListView* from, const database::TvmStrHolder& all, database::TvmStrHolder& granted,
                 QTreeWidget* to) {
  // Pairs already granted are skipped by copyUnlessGranted, so adding the same selection twice
  // changes nothing.
  for (int row : from->selectedRows()) copyUnlessGranted(all, row, granted);
  fill(to, granted);
}

// From the last selected to the first, so that the rows still to go keep
// their positions.
void removeSelected(RightsListView* view, database::TvmStrHolder& granted) {
  const QList<int> rows = view->selectedRows();
  // With rows 1 and 3 selected, 3 is deleted first; deleting 1 first would move the other to
  // position 2. This relies on selectedRows being in ascending order.
  for (auto row = rows.crbegin(); row != rows.crend(); ++row) granted.DeleteItem(*row);
  fill(view, granted);
}

void showError(const QString& text) { ui::messageBox(ui::MessageKind::Error, QString(), text, ui::Button::Ok); }

}  // namespace

Tqv_userrights::Tqv_userrights(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("qv_userrights"));
  setWindowTitle(ui::translate("Benuzterrechte bearbeiten"));
  vmStringsData1 = new database::TIBData(this);
  vmStringsData1->setObjectName(QStringLiteral("vmStringsData1"));
  SHAllGroup.Behavoir = database::TStrHolderBehavior::bOneColum;

  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // buildPage sets the list, label and button members through its reference parameters, so both
  // pages have to be built before buildButtons names and connects those widgets.
  TabSheet1 = buildPage(ListView1, ListView2, info1, Button1, Button2);
  TabSheet2 = buildPage(ListView3, ListView4, info2, Button3, Button4);
  PageControl1->addTab(TabSheet1, ui::translate("Benutzerrechte"));
  PageControl1->addTab(TabSheet2, ui::translate("Datengruppen"));
  layout->addWidget(PageControl1);
  buildButtons();
  resize(640, 460);
  FormCreate();
}

Tqv_userrights::~Tqv_userrights() = default;

QString Tqv_userrights::profileFolder() { return os::programFolder() + QStringLiteral("/UserProfiles"); }

// The reference parameters are outputs: each receives a new widget that ends up under the page and
// is deleted with it. PageControl1 must already exist, as it is the page's parent.
QWidget* Tqv_userrights::buildPage(RightsListView*& all, RightsListView*& granted, QLabel*& info, QPushButton*& add,
                                   QPushButton*& remove) {
  auto* page = new QWidget(PageControl1);
  auto* layout = new QVBoxLayout(page);
  info = new QLabel(page);
  layout->addWidget(info);
  auto* lists = new QHBoxLayout;
  all = new RightsListView(RightsListView::Role::DragSource, page);
  granted = new RightsListView(RightsListView::Role::DropTarget, page);
  add = new QPushButton(ui::translate("Hinzufügen >>"), page);
  remove = new QPushButton(ui::translate("Entfernen"), page);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(add);
  middle->addWidget(remove);
  middle->addStretch();
  lists->addWidget(all, 1);
  lists->addLayout(middle);
  lists->addWidget(granted, 1);
  layout->addLayout(lists);
  return page;
}

void Tqv_userrights::buildButtons() {
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView2->setObjectName(QStringLiteral("ListView2"));
  ListView3->setObjectName(QStringLiteral("ListView3"));
  ListView4->setObjectName(QStringLiteral("ListView4"));
  info1->setObjectName(QStringLiteral("info1"));
  info2->setObjectName(QStringLiteral("info2"));
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));

  Button5 = new QPushButton(ui::translate("Weiter"), this);
  Button6 = new QPushButton(ui::translate("Abbruch"), this);
  Button7 = new QPushButton(ui::translate("Profil speichern unter..."), this);
  Button8 = new QPushButton(ui::translate("Profil laden..."), this);
  auto* row = new QHBoxLayout;
  row->addWidget(Button7);
  row->addWidget(Button8);
  row->addStretch();
  row->addWidget(Button5);
  row->addWidget(Button6);
  // The cast holds because the constructor has installed a QVBoxLayout on the dialog before this
  // call.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);

  QPushButton* buttons[] = {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8};
  for (int i = 0; i < 8; ++i) {
    // The number comes from the position in the array, so index 0 gives "Button1"; the array must
    // stay in the order of the member names.
    buttons[i]->setObjectName(QStringLiteral("Button%1").arg(i + 1));
    // Push buttons in a QDialog are auto-default, so Enter could trigger one of them, for example
    // saving or cancelling, while the user works in a list.
    buttons[i]->setAutoDefault(false);
  }
  connect(Button1, &QPushButton::clicked, this, &Tqv_userrights::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &Tqv_userrights::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &Tqv_userrights::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &Tqv_userrights::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &Tqv_userrights::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &Tqv_userrights::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &Tqv_userrights::Button7Click);
  connect(Button8, &QPushButton::clicked, this, &Tqv_userrights::Button8Click);
  // A drop from any list view adds the selection of the page's own source.
  ListView2->dropped = [this](QTreeWidget*) { Button1Click(); };
  ListView4->dropped = [this](QTreeWidget*) { Button3Click(); };
}

// Standard exceptions are logged and go no further, so the constructor that calls this still
// completes.
void Tqv_userrights::FormCreate() {
  try {
    profileFolder_ = profileFolder();
    if (!QDir().mkpath(profileFolder_))
      throw std::runtime_error("the profile folder cannot be created: " + profileFolder_.toStdString());
    SHAllUserRights.StrHolder = database::systemRightsLines();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqv_userrights.FormCreate"));
  }
}

void Tqv_userrights::LoadUserRights() {
  ui::WaitCursor busy(Qt::BusyCursor);
  // Emptying the pairs lets the function run again without adding to an earlier result. StrHolder,
  // which FormCreate sets for the rights, is left alone.
  for (database::TvmStrHolder* holder : {&SHAllUserRights, &SHAllGroup, &SHUser, &SHUserGroup}) {
    holder->Strings1.clear();
    holder->Strings2.clear();
  }
  SHAllUserRights.SplitHolder();
  fill(ListView1, SHAllUserRights);
  SHAllGroup.SplitHolder();
  fill(ListView3, SHAllGroup);
  vmStringsData1->SelectStrings(kRightsObject, MITARBEITER_ID);
  // FillHolder is told only the target and works on the selection made just before, so each
  // SelectStrings must stay directly ahead of its FillHolder.
  vmStringsData1->FillHolder(SHUser);
  fill(ListView2, SHUser);
  vmStringsData1->SelectStrings(kGroupsObject, MITARBEITER_ID);
  vmStringsData1->FillHolder(SHUserGroup);
  fill(ListView4, SHUserGroup);
}

// The four handlers differ only in the lists they pass on: the first two serve the rights page,
// the last two the groups page.
void Tqv_userrights::Button1Click() { addSelected(ListView1, SHAllUserRights, SHUser, ListView2); }
void Tqv_userrights::Button2Click() { removeSelected(ListView2, SHUser); }
void Tqv_userrights::Button3Click() { addSelected(ListView3, SHAllGroup, SHUserGroup, ListView4); }
void Tqv_userrights::Button4Click() { removeSelected(ListView4, SHUserGroup); }

void Tqv_userrights::storeGranted() {
  db::Transaction* transaction = vmStringsData1->Transaction();
  // Throwing turns a missing connection into the same error path as a failed write, so
  // Button5Click reports it and keeps the dialog open.
  if (transaction == nullptr) throw std::runtime_error("Tqv_userrights: no database connection");
  // Both lists share one unit of work. If the groups fail after the rights were written, commit is
  // not reached, and the message in Button5Click that nothing was changed depends on that.
  db::UnitOfWork unit(*transaction);
  replaceGrantedPairs(*vmStringsData1, kRightsObject, MITARBEITER_ID, SHUser);
  replaceGrantedPairs(*vmStringsData1, kGroupsObject, MITARBEITER_ID, SHUserGroup);
  unit.commit();
}

void Tqv_userrights::Button5Click() {
  try {
    // The cursor object is destroyed on leaving the try block, so it is gone before the error box
    // opens.
    ui::WaitCursor busy(Qt::BusyCursor);
    storeGranted();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqv_userrights.Button5Click"));
    showError(ui::translate("Die Rechte konnten nicht gespeichert werden; es wurde nichts geändert.") +
              QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
    // Returning without accept keeps the dialog and both granted lists as they are, so the user
    // can try again.
    return;
  }
  accept();
}

// The edits live only in the holders, so closing this way writes nothing to the database.
void Tqv_userrights::Button6Click() { reject(); }

void Tqv_userrights::Button7Click() {
  const database::FileRequest request{database::FileRequest::Save, ui::translate("Benutzerprofil speichern..."),
                                      ui::translate("Benutzerprofil|*.upf"), QStringLiteral("UPF"), profileFolder_};
  const QString file = database::chooseFile(this, request);
  if (file.isEmpty()) return;
  try {
    // A profile holds the rights only; the data groups in SHUserGroup are not written to it.
    SHUser.SaveToFile(file);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

void Tqv_userrights::Button8Click() {
  // The question appears only when granted rights would be replaced, and any answer but Yes ends
  // here, before a file is chosen.
  if (!SHUser.Strings1.isEmpty() &&
      ui::messageDlg(ui::translate("Dem Benutzer wurden bereits Rechte zugewiesen. Wenn Sie ein Benutzerprofil laden, "
                                   "werden diese überschrieben. Möchten Sie fortfahren?"),
                     ui::MessageKind::Confirmation, ui::Button::Yes | ui::Button::No) != ui::mrYes)
    return;
  const database::FileRequest request{database::FileRequest::Open, ui::translate("Benutzerprofil laden..."),
                                      ui::translate("Benutzerprofil|*.upf"), QStringLiteral("UPF"), profileFolder_};
  const QString file = database::chooseFile(this, request);
  if (file.isEmpty()) return;
  // The file is read into a holder of its own, so a failed load leaves SHUser and its list as they
  // were.
  database::TvmStrHolder profile;
  try {
    profile.LoadFromFile(file);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
    return;
  }
  // The stored rights are replaced by the profile's on "Weiter".
  SHUser = matchProfileToSystemRights(profile, SHAllUserRights);
  // The view shows what survived the match, which can be fewer lines than the profile holds. Data
  // groups are not touched by loading a profile.
  fill(ListView2, SHUser);
}

}  // namespace velmora::desk
