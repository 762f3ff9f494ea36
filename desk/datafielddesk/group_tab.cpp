#include "core/agent/merlin.h"
#include "database/rights/common_user_rights.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/datafields/group_frames.h"
#include "desk/datafields/group_manager.h"
#include "desk/datafields/gruppen.h"
#include "platform/ui/translate.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

namespace velmora::desk {

namespace {

const QString kAddressGroup = QStringLiteral("Adresse");

void setBold(QLabel* label, bool bold) {
  if (label == nullptr) return;
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
}

}  // namespace

// The tabs sit right above the band bar, one per group in the order of the
// groups ("Adresse", "Infos", then the data-field groups).
void TDataFieldDesk::buildGroupTab() {
  groupTab_ = new QTabBar(&card_);
  groupTab_->setObjectName(QStringLiteral("GroupTab"));
  groupTab_->setExpanding(false);
  groupTab_->setUsesScrollButtons(true);
  groupTab_->setDocumentMode(true);
  if (auto* column = qobject_cast<QBoxLayout*>(card_.layout()))
    column->insertWidget(std::max(0, column->indexOf(card_.ScrollBox1)), groupTab_);
  connect(groupTab_, &QTabBar::tabBarClicked, this, &TDataFieldDesk::GroupTabChange);
}

void TDataFieldDesk::fillGroupTab() {
  if (groupTab_ == nullptr || !groups_) return;
  const QSignalBlocker filling(groupTab_);
  while (groupTab_->count() > 0) groupTab_->removeTab(0);
  for (int index = 0; index < groups_->count(); ++index) {
    QString caption;
    groups_->GetGroupCaption(index, caption);
    if (!caption.isEmpty()) groupTab_->addTab(caption);
  }
}

// An administrator sees every group; anybody else the groups allowed to
// him, and always the address.
bool TDataFieldDesk::maySee(const QString& group) const {
  if (group == kAddressGroup || rights_ == nullptr || rights_->allowsGroup(group)) return true;
  core::Merlin_Alternate({QStringLiteral("Wave")},
                         ui::translate("Sie haben unzureichende Benutzerrechte, um diese Gruppe anzusehen."));
  return false;
}

// The tab's group is shown; its band is scrolled into view and, for a
// data-field group, its name is set in bold (the others' in normal type).
void TDataFieldDesk::GroupTabChange(int index) {
  if (!groups_ || index < 0 || index >= groupTab_->count()) return;
  const QString name = groupTab_->tabText(index);
  if (!maySee(name)) return;
  TGruppe* group = groups_->groupNamed(name);
  if (group == nullptr) return;
  card_.ScrollBox1->ensureVisible(0, 0);
  groups_->ShowGruppe(group);
  redraw(2, "Tfrm_kdr1.GroupTabChange");
  for (int i = 0; i < groups_->count(); ++i) {
    const TGruppe* other = groups_->getGruppe(i);
    if (other != nullptr && other->GroupType == TGType::grpDataFields && other->Frame)
      setBold(other->Frame->groupname, false);
  }
  QWidget* shown = group->GroupType == TGType::grpSpecial ? group->SpecialFrame.data() : group->Frame.data();
  if (group->GroupType == TGType::grpDataFields && group->Frame) setBold(group->Frame->groupname, true);
  if (shown != nullptr && card_.ScrollBox1->widget()->isAncestorOf(shown)) card_.ScrollBox1->ensureWidgetVisible(shown);
}

// Only a position the scroll bars still reach is restored.
void TDataFieldDesk::keepScrollPosition() {
  scrollKept_ = {card_.ScrollBox1->horizontalScrollBar()->value(), card_.ScrollBox1->verticalScrollBar()->value()};
}

void TDataFieldDesk::restoreScrollPosition() {
  QScrollBar* horizontal = card_.ScrollBox1->horizontalScrollBar();
  QScrollBar* vertical = card_.ScrollBox1->verticalScrollBar();
  if (scrollKept_.x() < horizontal->maximum()) horizontal->setValue(scrollKept_.x());
  if (scrollKept_.y() < vertical->maximum()) vertical->setValue(scrollKept_.y());
}

}  // namespace velmora::desk
