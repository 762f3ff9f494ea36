#include "contacts/processmenu/process_menue.h"

#include "contacts/processmenu/menu_hry.h"
#include "database/strings/strings_data.h"
#include "desk/dialogs/placeholder_text.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <utility>

namespace velmora::contacts {

namespace {

constexpr int kTodoObject = 58;
constexpr int kTodoList = 6;

QString shown(const QString& caption) { return caption.startsWith(QLatin1Char('#')) ? caption.mid(1) : caption; }

}  // namespace

TvmProcessMenue::TvmProcessMenue(std::function<db::Transaction*()> transaction, QObject* parent)
    : QObject(parent), transaction_(std::move(transaction)) {}

TvmProcessMenue::~TvmProcessMenue() = default;

QList<TvmProcessMenueItem> TvmProcessMenue::contactFormItems() {
  using namespace processaction;
  const auto item = [](const char* caption, int id, int image) {
    TvmProcessMenueItem entry;
    entry.Caption = ui::translate(caption);
    entry.ActionID = id;
    entry.ImageIndex = image;
    return entry;
  };
  QList<TvmProcessMenueItem> items{
      item("Neuer Termin", NewAppointment, 5),
      item("#Nachricht schreiben", SendMessage, 6),
      item("Neue Beziehung", NewRelation, 4),
      item("Neuer Auftrag", NewSales, 3),
      item("Verkäufe bearbeiten", EditForecasts, 10),
      item("Neue Reklamation", NewCompliant, -1),
      item("Erledigt", Done, 8),
      item("-", -1, -1),
      item("#Eigene...", -1, -1),
      item("-", -1, -1),
      item("Merkmal hinzufügen", NewItem, -1),
      item("Bank/Kreditkarteninfo", CreditInfo, 7),
      item("Nicht erreicht", NotReached, -1),
  };
  items[1].MessageMenu = true;
  items[8].StringsMenu = true;
  items[8].Str_ObjId = kTodoObject;
  items[8].Str_Id = kTodoList;
  items[8].Str_Edit = true;
  return items;
}

QString TvmProcessMenue::buttonCaption(const QString& caption) {
  return caption.size() > 21 ? caption.left(19) + QStringLiteral("...") : caption;
}

QIcon TvmProcessMenue::image(int index) const {
  return Images && index >= 0 && index < Images->size() ? Images->at(index) : QIcon();
}

void TvmProcessMenue::report(const char* place, const std::exception& e) const {
  ui::showMessage(desk::fillPlaceholders(ui::translate("Exception raised in %s. Error message = %s"),
                                         {QString::fromLatin1(place), QString::fromUtf8(e.what())}));
}

void TvmProcessMenue::CreatePopMenu() {
  try {
    menu_ = std::make_unique<QMenu>();
    if (Button) Button->setMenu(menu_.get());
    for (const TvmProcessMenueItem& entry : std::as_const(Items)) {
      if (entry.Caption.isEmpty() || !entry.Visible) continue;
      if (entry.Caption == QLatin1String("-")) {
        menu_->addSeparator();
        continue;
      }
      const QString caption = shown(entry.Caption);
      QAction* action = nullptr;
      if (entry.MessageMenu || entry.StringsMenu) {
        QMenu* sub = menu_->addMenu(image(entry.ImageIndex), caption);
        action = sub->menuAction();
        if (entry.MessageMenu) fillTemplates(*sub);
        if (entry.StringsMenu) fillStrings(*sub, entry.Str_ObjId, entry.Str_Id, entry.Str_Edit);
      } else {
        action = menu_->addAction(image(entry.ImageIndex), caption);
      }
      action->setData(entry.ActionID);
      if (entry.MessageMenu)
        action->setEnabled(available(processaction::SendMessage) || available(processaction::SendUserDefnMessage));
      else if (entry.ActionID >= 0)
        action->setEnabled(available(entry.ActionID));
      if (!entry.Caption.startsWith(QLatin1Char('#')) && !action->menu()) {
        const int id = entry.ActionID;
        connect(action, &QAction::triggered, this, [this, id, caption] { SendValue(id, caption); });
      }
    }
  } catch (const std::exception& e) {
    report("TvmProcessMenue.CreatePopMenu;", e);
  }
}

void TvmProcessMenue::fillTemplates(QMenu& menu) {
  menu.clear();
  TMenuHry templates(transaction_);
  templates.Menu = &menu;
  templates.Images = Images;
  templates.LanguageCode = LanguageCode;
  templates.FolderImage = 0;
  templates.StdImg = 2;
  templates.NonStdImg = 1;
  templates.Event = [this](int id, const QString& caption) { SendMsg(id, caption); };
  templates.Event2 = [this](int id, const QString& caption) { SendUserDefnMsg(id, caption); };
  templates.AddFromDatabase();
}

QAction* TvmProcessMenue::topLevelItem(const QString& caption) const {
  if (!menu_) return nullptr;
  for (QAction* action : menu_->actions())
    if (action->text() == caption) return action;
  return nullptr;
}

bool TvmProcessMenue::available(int actionId) const { return !ActionAvailable || ActionAvailable(actionId); }

const TvmProcessMenueItem* TvmProcessMenue::firstAvailableItem() const {
  const auto choosable = [this](const TvmProcessMenueItem& entry) {
    return entry.Visible && entry.ActionID >= 0 && !entry.Caption.startsWith(QLatin1Char('#')) &&
           available(entry.ActionID);
  };
  if (!Items.isEmpty() && choosable(Items.first())) return &Items.first();
  for (const TvmProcessMenueItem& entry : Items)
    if (entry.ActionID == processaction::Done && choosable(entry)) return &entry;
  return nullptr;
}

bool TvmProcessMenue::isTopLevelCaption(const QString& caption) const {
  for (const TvmProcessMenueItem& entry : Items)
    if (entry.Visible && shown(entry.Caption) == caption) return true;
  return false;
}

void TvmProcessMenue::fillStrings(QMenu& menu, int objectId, int listId, bool withEdit) {
  menu.clear();
  QStringList values;
  if (StringData) {
    StringData->SelectStrings(objectId, listId);
    values = StringData->GetColumnList(QStringLiteral("STR1")).value_or(QStringList());
  }
  bool any = false;
  for (const QString& value : std::as_const(values)) {
    if (isTopLevelCaption(value)) continue;  // an action of the menu itself
    any = true;
    QAction* action = menu.addAction(value);
    action->setData(processaction::Done);
    connect(action, &QAction::triggered, this, [this, value] { SendValue(processaction::Done, value); });
  }
  if (!withEdit) return;
  if (any) menu.addSeparator();
  QAction* edit = menu.addAction(ui::translate("Bearbeiten..."));
  connect(edit, &QAction::triggered, this, &TvmProcessMenue::EditItems);
}

void TvmProcessMenue::LoadProcessMenue() {
  if (StringData) {
    try {
      if (QAction* own = topLevelItem(ui::translate("Eigene...")); own && own->menu())
        fillStrings(*own->menu(), kTodoObject, kTodoList, true);
    } catch (const std::exception& e) {
      report("TvmProcessMenue.LoadProcessMenue UserDfn", e);
    }
  }
  try {
    if (QAction* send = topLevelItem(ui::translate("Korrespondenz senden")); send && send->menu())
      fillTemplates(*send->menu());
  } catch (const std::exception& e) {
    report("TvmProcessMenue.LoadProcessMenue Hry", e);
  }
}

void TvmProcessMenue::choose(const QString& caption, int actionId, int templateId) {
  if (Button) Button->setText(buttonCaption(caption));
  LastAction = TProcessAction{};
  LastAction.ActionID = actionId;
  LastAction.TemplateId = templateId;
  LastAction.Caption = caption;
}

void TvmProcessMenue::SendValue(int actionId, const QString& caption) { choose(caption, actionId, -1); }

void TvmProcessMenue::SendMsg(int templateId, const QString& caption) {
  choose(caption, processaction::SendMessage, templateId);
}

void TvmProcessMenue::SendUserDefnMsg(int templateId, const QString& caption) {
  choose(caption, processaction::SendUserDefnMessage, templateId);
}

void TvmProcessMenue::EditItems() {
  try {
    if (StringData)
      StringData->EditList(ui::translate("To-Dos bearbeiten"), ui::translate("Geben Sie ein neues To-Do ein:"),
                           kTodoList);
    LoadProcessMenue();
  } catch (const std::exception& e) {
    report("TvmProcessMenue.EditItems", e);
  }
}

}  // namespace velmora::contacts
