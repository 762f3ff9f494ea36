#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace velmora::database {
class TvelmUser;
}

// The desktop layouts of the main window kept in the tenant: each user has
// his own "Standard Desktop", "Big Desktop" and "Mini Desktop", every other
// name is a layout shared by all users. The band bar reads and writes a
// working file in the user's layout folder; this class moves that file's
// content to and from the layout documents of the document store (which a
// higher part registers, layout_documents.h). Without a store every
// operation does nothing and answers false or an empty list.
//
// A layout name is never part of a path: the working file's name is derived
// from it (layoutFileName), and nothing is written into the program folder.
namespace velmora::desk {

class TActiveDesktops : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSharedLayout = -1;
  static constexpr int kUserLayout = -2;

  explicit TActiveDesktops(database::TvelmUser* user, QObject* owner = nullptr);
  ~TActiveDesktops() override;

  // The working file's name within the user's layout folder, normally
  // layoutFileName(name) of the layout the next load or store works with.
  QString FileName;
  // kSharedLayout or kUserLayout (a positive value is taken negated).
  int Mode = kUserLayout;
  // The user whose id makes the owner key of his layouts.
  QPointer<database::TvelmUser> UserManager;
  // Where the seed "stddesktop.dsk" is read: the program folder.
  QString SeedFolder = GetAppPath();

  // At every login: the three user layouts that the user lacks are stored
  // with the content of the seed "stddesktop.dsk" of the program folder (an
  // empty layout when there is no seed).
  void InitUserDesktops();
  // The program folder with a trailing "/" (read only: the seed lives there).
  static QString GetAppPath();
  // The working file: the user's layout folder + FileName.
  QString WorkingFile() const;
  // Creates the working file empty when it is missing.
  void EnsureFile();
  // Stores the working file as a new layout document of Mode under Name.
  bool SaveDesktop(const QString& Name);
  // Copies: the shared layouts and the user's own, in the order stored.
  QStringList GetDesktopNames() const;
  // Copies: the shared layouts.
  QStringList GetGlobalDesktopNames() const;
  // Empties the menu, adds one entry per name (in list order) that runs
  // OnClick with the name, and enables the menu exactly when there are names
  // (a menu withheld by the user rights stays disabled).
  void FillMenu(QMenu& Menu, const QStringList& Names, const std::function<void(const QString&)>& OnClick);
  // Writes the stored layout of Mode and Name to the working file; false
  // when none is stored (the file is left as it is).
  bool LoadDesktop(const QString& Name);
  // Deletes the stored layout of Mode and Name; false when there is none.
  bool DeleteDesktop(const QString& Name);
  // Replaces the stored layout's content with the file; a missing layout is
  // not created (false), nor is one the store refuses (false).
  bool UpdateDesktop(const QString& Name, const QString& File);

 private:
  int userId() const;
};

// The program's instance (made with the main window's data-field part), or null.
TActiveDesktops* ActiveDesktops();
void setActiveDesktops(TActiveDesktops* desktops);

// "Standard Desktop", "Big Desktop" and "Mini Desktop" are layouts of the
// user; every other name is shared.
bool isUserLayout(const QString& name);

// The working file name of a layout: letters, digits, blank, "-" and "_"
// stay, every other character is percent-encoded (UTF-8), then ".dsk". Two
// names never share a file, and none leads out of the folder.
QString layoutFileName(const QString& name);

}  // namespace velmora::desk
