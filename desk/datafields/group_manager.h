#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace velmora::core {
class TBandBar;
}

// The arrangement of the card's band bar: the layout file of a desktop
// scheme written and read (with the bands that name groups which no longer
// exist taken out), and the sizing of the bands for their groups.
//
// Layout files live in the user's own folder (layoutFolder()), never in the
// program folder.
namespace velmora::desk {

class tgruppen;

// "<data folder of the user>/velmora/Desktops", created on demand.
QString layoutFolder();

class TGroupManager : public QObject {
  Q_OBJECT

 public:
  TGroupManager(tgruppen& groups, QObject* owner);

  QPointer<core::TBandBar> coolbar;
  tgruppen& gruppen;
  // The layout file's name within the folder ("<scheme>.dsk").
  QString FileName;
  std::function<void()> OnReDraw;
  // A layout named groups that no longer exist; it was corrected.
  std::function<void()> OnSchemeCorretur;
  // The main window's refresh of the address band after sizing.
  std::function<void()> OnAddressElementRefresh;

  // The file in the layout folder; a scheme name never leads out of it
  // (separators in FileName become "_").
  QString filePath() const;
  // Writes the bar to the file (replaced as a whole).
  void writeConfig();
  // Reads the file onto the bar: 1 when read, -1 when missing or damaged.
  int readConfig();
  void ReDraw(int Times, const QString& Reason);
  void BeginResize();
  void DesignMask(bool Recreate);
  void ApplyMask(bool Recreate);
  // Takes the frames out of a band container without freeing them.
  void DetachContainer(QWidget* Container);

  bool resizing() const { return resizing_; }
  int redraws() const { return redraws_; }

 private:
  void sizeBands(bool Recreate);

  bool resizing_ = false;
  bool recovering_ = false;
  int redraws_ = 0;
};

}  // namespace velmora::desk
