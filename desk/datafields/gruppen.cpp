#include "desk/datafields/gruppen.h"

#include "core/controls/band_bar.h"
#include "core/dates/convert_error.h"
#include "core/log/velmconsole.h"
#include "database/datafields/sql_datenfelder.h"
#include "desk/datafields/datenfeld_bereich.h"
#include "desk/datafields/group_frames.h"
#include "desk/datafields/group_manager.h"
#include "platform/ui/message_service.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::desk {

namespace {

// A band container made by this container (other band controls, such as
// the card's own first band, are left alone when containers are freed).
constexpr const char* kContainerMarker = "dataFieldBandContainer";

bool isContainer(const QWidget* widget) { return widget != nullptr && widget->property(kContainerMarker).toBool(); }

}  // namespace

int nextFrameNumber() {
  static int counter = 1;
  return counter++;
}

// ---- one group ---------------------------------------------------------------------------

TGruppe::TGruppe(database::TSQLDatenfelder& sql, QObject* owner)
    : QObject(owner), Felder(new TDatenfeldBereich(sql, this)) {}

TGruppe::~TGruppe() {
  delete Felder;
  delete Frame.data();
  if (SpecialFrame != nullptr && SpecialParent != nullptr) {
    SpecialFrame->hide();
    SpecialFrame->setParent(SpecialParent);
  }
}

void TGruppe::setFelder(TDatenfeldBereich* felder) {
  if (felder == Felder) return;
  delete Felder;
  Felder = felder;
  Felder->setParent(this);
}

void TGruppe::RefreshLayout() {
  if (!ActiveRefresh || Frame == nullptr || Felder == nullptr) return;
  Felder->Group->FieldWidth = Frame->width() - 3;
  Frame->ResizeAllowed = false;
  Felder->Group->ArrangeControls();
  Frame->ResizeAllowed = true;
}

void TGruppe::ClearControls() {
  ActiveRefresh = false;
  if (Felder != nullptr) Felder->Group->clearControls();
}

int TGruppe::contentHeight() const {
  // The frame of a special group may have grown since it was added (the
  // address frame shows a private person, whose page is taller than a
  // company's): a band made for it now gets the height it needs now.
  if (GroupType == TGType::grpSpecial) {
    if (SpecialFrame.isNull()) return SpecialHeight;
    const QWidget& frame = *SpecialFrame;
    return std::max(SpecialHeight,
                    frame.sizeHint().expandedTo(frame.minimumSizeHint()).expandedTo(frame.minimumSize()).height());
  }
  const int strip = Frame != nullptr ? Frame->Panel2->sizeHint().height() : 0;
  return strip + Felder->Group->maxsize + 10;
}

// ---- the container -----------------------------------------------------------------------

tgruppen::tgruppen(database::TSQLDatenfelder& sql, QWidget* owner)
    : QWidget(owner), grpm(new TGroupManager(*this, this)), sql_(sql) {
  setObjectName(QStringLiteral("tgruppen"));
  hide();
}

tgruppen::~tgruppen() { dropGroups(); }

// The list is empty while its groups go: freeing their controls may lay the
// bar out again, and the bar's view change walks the list.
void tgruppen::dropGroups() {
  std::vector<std::unique_ptr<TGruppe>> gone;
  gone.swap(groups_);
  heldValues_.clear();
  gone.clear();
}

void tgruppen::setReBar(core::TBandBar* bar) {
  ReBar = bar;
  grpm->coolbar = bar;
  if (bar == nullptr) return;
  connect(bar, &core::TBandBar::rearrangeRequested, this, &tgruppen::WMREDRAWPANEL);
  connect(bar, &core::TBandBar::viewChanged, this, &tgruppen::FillBandsInView);
}

QString tgruppen::ActGrpName() const {
  const TGruppe* active = getGruppe(ActiveGruppe);
  return active != nullptr ? active->caption : QString();
}

void tgruppen::LoadGroups() {
  for (const QString& name : sql_.LoadGroups()) AddGruppe(name);
}

TGruppe* tgruppen::AddGruppe(const QString& Name) {
  try {
    auto group = std::make_unique<TGruppe>(sql_, nullptr);
    group->GroupIndex = static_cast<int>(Namelist.size());
    group->GroupType = TGType::grpDataFields;
    auto* frame = new TGruppenModul(this);
    frame->hide();
    frame->groupname->setText(Name);
    frame->setObjectName(QStringLiteral("frame%1").arg(nextFrameNumber()));
    frame->ResizeAllowed = true;
    TGruppe* raw = group.get();
    frame->FrameResizeHook = [raw] { raw->RefreshLayout(); };
    frame->CloseGroupHook = [this](int groupIndex) { DelToReBar(groupIndex); };
    frame->NewRowHook = [this] { RedrawGruppen(); };
    frame->CopyGroupHook = [this](TGruppenModul& f) {
      if (CopyGroupHook) CopyGroupHook(f);
    };
    frame->ContentHeight = 200;
    group->Frame = frame;
    group->Felder->Panel = frame->Panel3;
    group->caption = Name;
    group->Felder->Gruppenname = Name;
    Namelist.append(Name);
    groups_.push_back(std::move(group));
    ActiveGruppe = raw->GroupIndex;
    if (OnAddGroup) OnAddGroup(*raw);
    return raw;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TGruppen.AddGruppe"));
    return nullptr;
  }
}

TGruppe* tgruppen::AddSpecialGruppe(const QString& Name, QWidget* Frame, int MinWidth) {
  try {
    auto group = std::make_unique<TGruppe>(sql_, nullptr);
    group->GroupIndex = static_cast<int>(Namelist.size());
    group->GroupType = TGType::grpSpecial;
    Frame->setObjectName(QStringLiteral("frame%1").arg(nextFrameNumber()));
    group->SpecialFrame = Frame;
    group->SpecialParent = Frame->parentWidget();
    group->SpecialHeight =
        Frame->sizeHint().expandedTo(Frame->minimumSizeHint()).expandedTo(Frame->minimumSize()).height();
    group->SpecialMinWidth = MinWidth;
    group->caption = Name;
    group->Felder->Gruppenname = Name;
    TGruppe* raw = group.get();
    Namelist.append(Name);
    groups_.push_back(std::move(group));
    ActiveGruppe = raw->GroupIndex;
    return raw;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TGruppen.AddSpecialGruppe"));
    return nullptr;
  }
}

TGruppe* tgruppen::getGruppe(int Index) const {
  if (Index < 0) {
    core::ConsoleLog(QStringLiteral("TGruppen.getGruppe: Index %1").arg(Index), 1);
    return nullptr;
  }
  return Index < count() ? groups_[std::size_t(Index)].get() : nullptr;
}

TGruppe* tgruppen::groupNamed(const QString& Name) const {
  TGruppe* found = nullptr;
  for (const auto& group : groups_)
    if (group->caption.compare(Name, Qt::CaseInsensitive) == 0) found = group.get();
  return found;
}

TGruppe* tgruppen::getgrpNAme(const QString& Name) {
  TGruppe* found = groupNamed(Name);
  if (found != nullptr) ActiveGruppe = found->GroupIndex;
  return found;
}

void tgruppen::GetGroupCaption(int Index, QString& Caption) const {
  const TGruppe* group = Index >= 0 ? getGruppe(Index) : nullptr;
  Caption = group != nullptr ? group->caption : QString();
}

TGruppe* tgruppen::groupOfContainer(const QWidget* container) const {
  if (!isContainer(container)) return nullptr;
  const int index = container->property("Tag").toInt();
  return index >= 0 && index < count() ? groups_[std::size_t(index)].get() : nullptr;
}

// ---- bands ---------------------------------------------------------------------------------

bool tgruppen::HasBand(int GroupIndex) const { return ReBar != nullptr && ReBar->bandOfImage(GroupIndex) >= 0; }

void tgruppen::AddBand(TGruppe* Gruppe) {
  if (Gruppe == nullptr || ReBar == nullptr || HasBand(Gruppe->GroupIndex)) return;
  ReBar->beginUpdate();
  const int band = ReBar->addBand(nullptr, Gruppe->GroupIndex);
  AddToReBar(Gruppe->GroupIndex, band);
  ReBar->endUpdate();
}

void tgruppen::ShowGruppe(TGruppe* Gruppe) {
  if (Gruppe == nullptr || ReBar == nullptr || HasBand(Gruppe->GroupIndex)) return;
  AddBand(Gruppe);
  if (Gruppe->GroupType == TGType::grpDataFields) ShowGroupFields(Gruppe->caption, true);
}

QWidget* tgruppen::AddToReBar(int GroupIndex, int Band) {
  try {
    TGruppe* group = GroupIndex >= 0 && GroupIndex < count() ? groups_[std::size_t(GroupIndex)].get() : nullptr;
    if (group == nullptr) {
      core::ConsoleLog(QStringLiteral("[DF] empty group found id =%1 newband imginx=%2")
                           .arg(GroupIndex)
                           .arg(ReBar->imageIndex(Band)),
                       5);
      return nullptr;
    }
    group->ClearControls();
    auto* container = new QWidget(ReBar);
    container->setObjectName(QStringLiteral("container%1").arg(GroupIndex));
    container->setProperty("Tag", GroupIndex);
    container->setProperty(kContainerMarker, true);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* frame = group->GroupType == TGType::grpDataFields ? static_cast<QWidget*>(group->Frame.data())
                                                               : group->SpecialFrame.data();
    if (frame != nullptr) {
      layout->addWidget(frame);
      frame->show();
    }
    if (group->GroupType == TGType::grpSpecial && group->SpecialMinWidth > 0)
      ReBar->setBandMinWidth(Band, group->SpecialMinWidth);
    ReBar->setBandControl(Band, container);
    ReBar->setBandHeight(Band, group->contentHeight());
    if (group->GroupType == TGType::grpDataFields) ShowGroupFields(group->caption, false);
    return container;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TGruppen.AddToReBar"));
    return nullptr;
  }
}

void tgruppen::ShowGroupFields(const QString& Name, bool SecondPass) {
  TGruppe* group = getgrpNAme(Name);
  if (group == nullptr || group->Frame == nullptr) return;
  auto* fields = new TDatenfeldBereich(sql_, sql_.LoadGroupFields(group->caption), group);
  fields->Panel = group->Frame->Panel3;
  fields->Gruppenname = group->caption;
  group->ClearControls();
  group->setFelder(fields);
  if (FelderListe != nullptr) {
    FelderListe->clear();
    for (int i = 0; i < fields->count(); ++i) {
      auto* item = new QTreeWidgetItem(FelderListe, QStringList{fields->field(i)->Caption});
      item->setData(0, Qt::UserRole, fields->field(i)->Tag);
    }
  }
  group->Frame->ResizeAllowed = false;
  fields->Group->FieldWidth = group->Frame->Panel3->width();
  fields->ShowFields(SecondPass);
  group->Frame->ResizeAllowed = true;
  group->ActiveRefresh = true;
  group->ValuesPending = false;  // made with the values of the current reference
  group->Frame->ContentHeight = fields->Group->maxsize;
  if (ReBar != nullptr) {
    const int band = ReBar->bandOfImage(group->GroupIndex);
    if (band >= 0) ReBar->setBandHeight(band, group->contentHeight());
  }
}

void tgruppen::DelToReBar(int GroupIndex) {
  if (OnReBarChange) OnReBarChange();
  if (ReBar == nullptr) return;
  const int band = ReBar->bandOfImage(GroupIndex);
  if (band < 0) return;
  QWidget* container = ReBar->bandControl(band);
  if (isContainer(container)) {
    grpm->DetachContainer(container);
    delete container;
  } else {
    ReBar->removeBand(band);
  }
  grpm->ReDraw(1, QStringLiteral("TGruppen.DelToReBar"));
}

void tgruppen::ClearReBar(int Flags) {
  try {
    if (ReBar == nullptr) return;
    if (Flags & 1) grpm->BeginResize();
    if (Flags & 2) {
      for (int band = ReBar->bandCount() - 1; band >= 0; --band) {
        QWidget* container = ReBar->bandControl(band);
        if (!isContainer(container)) continue;
        grpm->DetachContainer(container);
        delete container;
      }
    }
    if (Flags & 4) ReBar->removeAllBands();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TGruppen.ClearReBar"));
  }
}

void tgruppen::PaintReBar(bool FromBands) {
  try {
    if (ReBar == nullptr) return;
    if (!FromBands) ClearReBar(7);
    ReBar->beginUpdate();
    SetActiveRefresh(false);
    if (FromBands) {
      for (int band = 0; band < ReBar->bandCount(); ++band) AddToReBar(ReBar->imageIndex(band), band);
    } else {
      for (int i = 0; i < Namelist.size(); ++i) AddToReBar(i, ReBar->insertBand(i, nullptr, i));
    }
    SetActiveRefresh(false);
    ReBar->endUpdate();
    SetActiveRefresh(true);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TGruppen.PaintReBar"));
  }
}

void tgruppen::ReadFromMemory() {
  PaintReBar(false);
  for (const auto& group : groups_)
    if (group->GroupType == TGType::grpDataFields) ShowGroupFields(group->caption, true);
  grpm->ReDraw(2, QStringLiteral("TGruppen.ReadFromMemory"));
}

bool tgruppen::ReadFromGruppenFile() {
  core::ConsoleLog(QStringLiteral(" ReadFromGruppenFile executed."), 5);
  ClearReBar(7);
  const bool read = grpm->readConfig() == 1;
  if (read) {
    PaintReBar(true);
    grpm->BeginResize();
    grpm->ApplyMask(true);
  }
  core::ConsoleLog(QStringLiteral(" ReadFromGruppenFile ended."), 5);
  return read;
}

void tgruppen::SetActiveRefresh(bool Value) {
  for (const auto& group : groups_) group->ActiveRefresh = Value;
}

void tgruppen::Clear() {
  ClearReBar(6);
  dropGroups();
  Namelist.clear();
  ActiveGruppe = -1;
}

bool tgruppen::ClearValues() {
  heldValues_.clear();
  for (const auto& group : groups_) {
    group->ValuesPending = false;
    group->Felder->ClearValues();
  }
  return true;
}

bool tgruppen::LoadDataFieldValues() {
  if (groups_.empty()) return false;
  try {
    // One line for all groups: moving through addresses writes it at every move.
    core::ConsoleLog(QStringLiteral("LoadDataFieldValues: ") + Namelist.join(QStringLiteral(", ")), 1);
    database::ValueCacheScope cache(sql_);
    heldValues_ = sql_.cachedValues();
    for (const auto& group : groups_)
      if (group->GroupType != TGType::grpSpecial) group->ValuesPending = true;
    FillBandsInView();
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TGruppen.LoadDataFieldValues"));
    return false;
  }
}

bool tgruppen::inView(const TGruppe& group) const {
  if (ReBar == nullptr || !ReBar->isVisible()) return true;
  const int band = ReBar->bandOfImage(group.GroupIndex);
  return band >= 0 && ReBar->bandInView(band);
}

// Filling a group shows nothing new while its band cannot be seen, yet each
// control that takes a value is laid out and painted again: a move of the
// card fills only what is in view.
void tgruppen::FillBandsInView() {
  // A copy shares the values and stays whole should a message shown while
  // filling let the bar be scrolled and this run again.
  const QHash<int, QString> values = heldValues_;
  bool pending = false;
  for (const auto& group : groups_) {
    if (!group->ValuesPending) continue;
    if (!inView(*group)) {
      pending = true;
      continue;
    }
    group->ValuesPending = false;
    group->Felder->RefreshValues(values);
  }
  if (!pending) heldValues_.clear();
}

bool tgruppen::SaveDataFieldValues() {
  if (ReBar == nullptr) return true;
  try {
    for (int band = 0; band < ReBar->bandCount(); ++band) {
      TGruppe* group = groupOfContainer(ReBar->bandControl(band));
      if (group == nullptr || group->GroupType == TGType::grpSpecial || group->ValuesPending) continue;
      core::ConsoleLog(QStringLiteral("SaveDataFieldValues: ") + group->caption, 1);
      group->Felder->SyncValues();
    }
    return true;
  } catch (const core::EConvertError& e) {
    ui::showMessage(e.message());
    return false;
  }
}

void tgruppen::RedrawGruppen() { grpm->ReDraw(2, QStringLiteral("TGruppen.RedrawGruppen")); }

void tgruppen::WMREDRAWPANEL() { grpm->ReDraw(2, QStringLiteral("TGruppen.WMREDRAWPANEL")); }

}  // namespace velmora::desk
