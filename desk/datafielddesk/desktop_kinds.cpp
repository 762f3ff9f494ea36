#include "core/log/velmconsole.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/datafields/group_manager.h"
#include "desk/datafields/gruppen.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/window_rules.h"
#include "platform/ui/translate.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSplitter>

namespace velmora::desk {

namespace {

// The three desktop entries of the menu "Desktop", one radio group; the
// caption of the kind in "Anordnung speichern für ..."; its fixed layout.
struct KindEntry {
  const char* entry;
  const char* caption;
  const char* layout;
};
constexpr KindEntry kSmall{"GroerDesktop1", "Kleiner Desktop", "Standard Desktop"};
constexpr KindEntry kBig{"KleinerDesktop1", "Großer Desktop", "Big Desktop"};
constexpr KindEntry kMini{"MiniDesktop1", "Mini Desktop", "Mini Desktop"};

// What the window keeps beside the card on the big and the mini desktop
// (leftPanelWidth).
constexpr int kBigOrMiniMargin = 8;

QRect screenArea(const QWidget& window) {
  const QScreen* shown = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return shown != nullptr ? shown->availableGeometry() : QRect(0, 0, 1280, 800);
}

// Sets the window's width, leaving a maximised state first: a window
// manager keeps a maximised window at the screen's size.
void setWindowWidth(QWidget& window, int width) {
  if (window.isMaximized()) window.showNormal();
  window.resize(width, window.height());
}

}  // namespace

void TDataFieldDesk::wireDesktopKinds() {
  auto* kinds = new QActionGroup(this);
  kinds->setExclusive(true);
  for (const KindEntry* kind : {&kSmall, &kBig, &kMini}) {
    QAction* entry = window_.action(QLatin1String(kind->entry));
    if (entry == nullptr) continue;
    entry->setCheckable(true);
    kinds->addAction(entry);
  }
  // The start loads the standard desktop: the small one is checked.
  if (QAction* small = window_.action(QLatin1String(kSmall.entry))) small->setChecked(true);
  const struct {
    const char* name;
    void (TDataFieldDesk::*slot)();
  } commands[] = {
      {kSmall.entry, &TDataFieldDesk::SmallDesktopClick},  {"SmallDesktop", &TDataFieldDesk::SmallDesktopClick},
      {kBig.entry, &TDataFieldDesk::BigDesktopClick},      {kMini.entry, &TDataFieldDesk::MiniDesktopClick},
      {"MiniDesktop2", &TDataFieldDesk::MiniDesktopClick},
  };
  for (const auto& command : commands)
    if (QAction* action = window_.action(QLatin1String(command.name)))
      connect(action, &QAction::triggered, this, command.slot);
}

QString TDataFieldDesk::checkedDesktopName() const {
  for (const KindEntry* kind : {&kBig, &kMini, &kSmall}) {
    const QAction* entry = window_.action(QLatin1String(kind->entry));
    if (entry != nullptr && entry->isChecked()) return QString::fromUtf8(kind->layout);
  }
  return QString();
}

void TDataFieldDesk::SmallDesktopClick() { applyDesktopKind(DesktopKind::Small); }

void TDataFieldDesk::BigDesktopClick() { applyDesktopKind(DesktopKind::Big); }

void TDataFieldDesk::MiniDesktopClick() { applyDesktopKind(DesktopKind::Mini); }

// The right side with the appointments and the side pages, and the splitter
// handle beside it (a splitter hides the handle of a hidden side). Without
// the right side the window needs room for the card alone.
void TDataFieldDesk::showRightSide(bool shown, int leftWidth) {
  window_.move_right_panel->setVisible(shown);
  const int cardMinimum = window_.move_left_panel->layout()->minimumSize().width();
  window_.setMinimumWidth(shown ? minimumWindowWidth(cardMinimum) : cardMinimum + kBigOrMiniMargin);
  if (leftWidth > 0) window_.move_left_panel->setFixedWidth(leftWidth);
}

// Errors of a switch are logged and otherwise ignored: the desktop shows
// what it could load.
void TDataFieldDesk::applyDesktopKind(DesktopKind kind) {
  const KindEntry& entry = kind == DesktopKind::Big ? kBig : kind == DesktopKind::Mini ? kMini : kSmall;
  try {
    if (QAction* checked = window_.action(QLatin1String(entry.entry))) checked->setChecked(true);
    if (QAction* save = window_.action(QStringLiteral("Anordnungspeichern1")))
      save->setText(ui::translate("Anordnung speichern für ") + ui::translate(entry.caption));
    sharedScheme_.clear();
    if (groups_) groups_->ClearReBar(7);
    const QRect area = screenArea(window_);
    switch (kind) {
      case DesktopKind::Small:
        showRightSide(true, 0);
        setWindowWidth(window_, area.width());
        window_.FormResize();
        break;
      case DesktopKind::Big:
        showRightSide(false, area.width() / 2);
        window_.showMaximized();
        window_.FormResize();
        break;
      case DesktopKind::Mini:
        if (groups_) groups_->grpm->BeginResize();
        showRightSide(false, area.width() / 2);
        setWindowWidth(window_, area.width() / 2);
        window_.FormResize();
        break;
    }
    LadeSchemaCommon(QString::fromUtf8(entry.layout));
    if (kind == DesktopKind::Big) redraw(1, "Tfrm_kdr1.GroerDesktop2Click");
    window_.update();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.DesktopKind"));
  }
}

}  // namespace velmora::desk
