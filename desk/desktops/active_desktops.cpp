#include "desk/desktops/active_desktops.h"

#include "core/log/velmconsole.h"
#include "database/rights/withheld_controls.h"
#include "database/users/velm_user.h"
#include "desk/datafields/group_manager.h"
#include "desk/desktops/layout_documents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

namespace velmora::desk {

namespace {

QPointer<TActiveDesktops>& instance() {
  static QPointer<TActiveDesktops> desktops;
  return desktops;
}

const char* const kUserLayouts[] = {"Standard Desktop", "Big Desktop", "Mini Desktop"};

// FileName is a public property: whatever it holds, only its last part is
// used, and a name that is no plain file name is encoded like a layout name.
QString plainFileName(const QString& fileName) {
  const QString last = fileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
  if (last.isEmpty() || last.startsWith(QLatin1Char('.'))) return layoutFileName(fileName);
  return last;
}

}  // namespace

TActiveDesktops::TActiveDesktops(database::TvelmUser* user, QObject* owner) : QObject(owner), UserManager(user) {}

TActiveDesktops::~TActiveDesktops() {
  if (instance() == this) instance() = nullptr;
}

TActiveDesktops* ActiveDesktops() { return instance().data(); }

void setActiveDesktops(TActiveDesktops* desktops) { instance() = desktops; }

int TActiveDesktops::userId() const { return UserManager ? UserManager->User() : -1; }

QString TActiveDesktops::GetAppPath() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

QString TActiveDesktops::WorkingFile() const { return QDir(layoutFolder()).filePath(plainFileName(FileName)); }

void TActiveDesktops::EnsureFile() {
  QFile file(WorkingFile());
  if (file.exists()) return;
  if (!file.open(QIODevice::WriteOnly))
    core::ConsoleLog(QStringLiteral("TActiveDesktops.EnsureFile: %1").arg(file.errorString()), 1);
}

bool TActiveDesktops::SaveDesktop(const QString& Name) {
  if (!hasLayoutDocumentStore()) return false;
  EnsureFile();
  if (Mode > 0) Mode = -Mode;
  return layoutDocumentStore().add({Mode, userId(), Name}, WorkingFile());
}

// The seed of the program folder is copied into the working file first, so
// that the program folder is only read.
void TActiveDesktops::InitUserDesktops() {
  if (!hasLayoutDocumentStore() || userId() < 0) return;
  FileName = QStringLiteral("stddesktop.dsk");
  Mode = kUserLayout;
  bool seeded = false;
  for (const char* name : kUserLayouts) {
    const QString layout = QString::fromLatin1(name);
    if (layoutDocumentStore().exists({Mode, userId(), layout})) continue;
    if (!seeded) {
      QFile::remove(WorkingFile());
      const QString seed = QDir(SeedFolder).filePath(QStringLiteral("stddesktop.dsk"));
      if (QFile::exists(seed)) QFile::copy(seed, WorkingFile());
      seeded = true;
    }
    if (!SaveDesktop(layout))
      core::ConsoleLog(QStringLiteral("TActiveDesktops.InitUserDesktops: %1 nicht gespeichert.").arg(layout), 1);
  }
}

QStringList TActiveDesktops::GetDesktopNames() const {
  return hasLayoutDocumentStore() ? layoutDocumentStore().names(userId(), false) : QStringList();
}

QStringList TActiveDesktops::GetGlobalDesktopNames() const {
  return hasLayoutDocumentStore() ? layoutDocumentStore().names(userId(), true) : QStringList();
}

void TActiveDesktops::FillMenu(QMenu& Menu, const QStringList& Names,
                               const std::function<void(const QString&)>& OnClick) {
  Menu.clear();
  // A menu the user rights withhold stays disabled.
  database::setEnabledUnlessWithheld(Menu.menuAction(), !Names.isEmpty());
  for (const QString& name : Names) {
    QAction* entry = Menu.addAction(name);
    entry->setData(name);
    connect(entry, &QAction::triggered, this, [OnClick, name] {
      if (OnClick) OnClick(name);
    });
  }
}

bool TActiveDesktops::LoadDesktop(const QString& Name) {
  return hasLayoutDocumentStore() && layoutDocumentStore().fetch({Mode, userId(), Name}, WorkingFile());
}

bool TActiveDesktops::DeleteDesktop(const QString& Name) {
  return hasLayoutDocumentStore() && layoutDocumentStore().remove({Mode, userId(), Name});
}

bool TActiveDesktops::UpdateDesktop(const QString& Name, const QString& File) {
  return hasLayoutDocumentStore() && layoutDocumentStore().update({Mode, userId(), Name}, File);
}

}  // namespace velmora::desk
