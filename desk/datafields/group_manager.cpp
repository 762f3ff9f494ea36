#include "desk/datafields/group_manager.h"

#include "core/controls/band_bar.h"
#include "core/log/velmconsole.h"
#include "desk/datafields/datenfeld_bereich.h"
#include "desk/datafields/gruppen.h"
#include "desk/datafields/layout_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <stdexcept>

namespace velmora::desk {

QString layoutFolder() {
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velmora/Desktops");
  QDir().mkpath(folder);
  return folder;
}

TGroupManager::TGroupManager(tgruppen& groups, QObject* owner) : QObject(owner), gruppen(groups) {}

QString TGroupManager::filePath() const {
  QString name = FileName;
  for (QChar& c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0)) c = QLatin1Char('_');
  return QDir(layoutFolder()).filePath(name);
}

void TGroupManager::writeConfig() {
  if (coolbar == nullptr) return;
  std::vector<LayoutBand> bands;
  for (int band = 0; band < coolbar->bandCount(); ++band) {
    LayoutBand written;
    written.imageIndex = coolbar->imageIndex(band);
    written.breakFlag = coolbar->breakFlag(band);
    written.width = coolbar->bandWidth(band);
    gruppen.GetGroupCaption(written.imageIndex, written.group);
    bands.push_back(written);
  }
  QSaveFile file(filePath());
  if (!file.open(QIODevice::WriteOnly) || file.write(writeLayout(bands)) < 0 || !file.commit())
    throw std::runtime_error(
        QStringLiteral("Die Anordnung konnte nicht gespeichert werden: %1").arg(file.errorString()).toStdString());
}

// A band names its group by caption; a band whose group is gone (or that
// shows a group a band before it shows already) is taken out. Bands of
// older files without caption are taken by their image index.
int TGroupManager::readConfig() {
  try {
    QFile file(filePath());
    if (!file.exists() || coolbar == nullptr) return -1;
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    const LayoutReadResult read = readLayout(file.readAll());
    if (!read.bands) throw std::runtime_error(read.error.toStdString());
    bool corrected = false;
    QSet<int> shown;
    coolbar->beginUpdate();
    coolbar->removeAllBands();
    for (std::size_t i = 0; i < read.bands->size(); ++i) {
      const LayoutBand& band = (*read.bands)[i];
      int index = band.imageIndex;
      if (!band.group.isEmpty()) {
        const TGruppe* group = gruppen.groupNamed(band.group);
        index = group != nullptr ? group->GroupIndex : gruppen.count();
      }
      core::ConsoleLog(QStringLiteral(" read band inx=%1 imginx=%2").arg(i).arg(index), 5);
      if (index >= gruppen.count() || (index >= 0 && shown.contains(index))) {
        corrected = true;
        continue;
      }
      shown.insert(index);
      const int added = coolbar->addBand(nullptr, index);
      coolbar->setBandWidth(added, band.width);
      coolbar->setBreakFlag(added, band.breakFlag);
    }
    coolbar->endUpdate();
    if (corrected && OnSchemeCorretur) OnSchemeCorretur();
    return 1;
  } catch (const std::exception& e) {
    if (coolbar != nullptr) coolbar->endUpdate();
    core::ConsoleLogException(e, QStringLiteral("TGroupManager.readConfig"));
    return -1;
  }
}

void TGroupManager::ReDraw(int Times, const QString& Reason) {
  try {
    const bool shown = coolbar != nullptr && coolbar->isVisible();
    if (shown) coolbar->hide();
    for (int i = 0; i < Times; ++i) {
      BeginResize();
      ApplyMask(false);
    }
    gruppen.SetActiveRefresh(false);
    if (OnReDraw) OnReDraw();
    gruppen.SetActiveRefresh(true);
    if (shown) coolbar->show();
    ++redraws_;
    core::ConsoleLog(QStringLiteral("ReDraw: ") + Reason, 5);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TGroupManager.ReDraw"));
  }
}

// The bar moves bands with their contents while they are dragged; the
// containers keep their frames.
void TGroupManager::BeginResize() { resizing_ = true; }

void TGroupManager::sizeBands(bool Recreate) {
  resizing_ = false;
  if (coolbar == nullptr) return;
  coolbar->beginUpdate();
  for (int band = 0; band < coolbar->bandCount(); ++band) {
    QWidget* container = coolbar->bandControl(band);
    if (container == nullptr) break;
    TGruppe* group = gruppen.groupOfContainer(container);
    if (group == nullptr) continue;
    if (Recreate && group->GroupType == TGType::grpDataFields) {
      group->ActiveRefresh = false;
      group->Felder->Group->PrePareGruppe(false, true);
      group->ActiveRefresh = true;
      group->RefreshLayout();
    }
    coolbar->setBandHeight(band, group->contentHeight());
  }
  coolbar->endUpdate();
}

void TGroupManager::DesignMask(bool Recreate) {
  try {
    sizeBands(Recreate);
  } catch (const std::exception& e) {
    core::ConsoleLog(QStringLiteral("[DF]: ReMask faild once"), 5);
    if (recovering_) throw;
    recovering_ = true;
    try {
      ReDraw(2, QStringLiteral("TGroupManager.DesignMask"));
    } catch (const std::exception& again) {
      core::ConsoleLogException(again, QStringLiteral("[DF]: ReMask faild twice"));
    }
    recovering_ = false;
  }
}

void TGroupManager::ApplyMask(bool Recreate) {
  DesignMask(Recreate);
  if (OnAddressElementRefresh) OnAddressElementRefresh();
}

void TGroupManager::DetachContainer(QWidget* Container) {
  if (Container == nullptr) return;
  for (QWidget* child : Container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    QWidget* parking = &gruppen;
    for (int i = 0; i < gruppen.count(); ++i) {
      const TGruppe* group = gruppen.getGruppe(i);
      if (group->SpecialFrame == child && group->SpecialParent != nullptr) parking = group->SpecialParent;
    }
    child->hide();
    child->setParent(parking);
  }
}

}  // namespace velmora::desk
