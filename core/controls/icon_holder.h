#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

class QTimer;

namespace velmora::core {

// A list of pictures addressed by index; value(index) of a place beyond the
// end is a null pixmap.
using ImageList = QList<QPixmap>;

// The shared pictures of the program: the image lists of menus, bars and
// appointment kinds, the named pictures of the forms ("DLGLOGO", "SPLASH",
// ...) and the blink timers of the quick-bar buttons. The start-up creates
// it first of all; while it lives it is the program's picture store
// (softwarePicture() of core/forms answers from it) and IconHolder() gives
// it. Main thread only.
class TIconHolder : public QObject {
  Q_OBJECT

 public:
  explicit TIconHolder(QObject* owner = nullptr);
  ~TIconHolder() override;

  // The named picture of the forms; a null pixmap for an unknown name.
  // "A.bmp" marks an address left out of lists, "N.bmp" a new address;
  // rich texts get these pictures by their names while the holder lives.
  QPixmap GetPicture(const QString& name) const;

  // The image lists. btn_neteng_res and btn_contact_res hold the plain (0)
  // and highlighted (1) glyph of the reminder and the contacts button;
  // trm_images the appointment symbols by kind 0 ... 6. The others start
  // empty and are filled by the forms that show their pictures.
  ImageList MenuPics_Main;
  ImageList Common;
  ImageList trm_images;
  ImageList hryimgs;
  ImageList misc;
  ImageList btn_neteng_res;
  ImageList processmenue_icons;
  ImageList btn_contact_res;

  // 1500 ms each, off at start; other parts switch them on and off.
  QTimer* const btn_neteng_timer;
  QTimer* const btn_contact_timer;

 Q_SIGNALS:
  // A blink step of the reminder or the contacts button with the new phase
  // (0 or 1); the main window sets the button's glyph from it.
  void reminderBlinkStep(quint8 phase);
  void contactBlinkStep(quint8 phase);

 public Q_SLOTS:
  // Each flips the blink phase (one phase for both buttons) and announces
  // the step with it.
  void btn_neteng_timerTimer();
  void btn_contact_timerTimer();

 private:
  quint8 nextBlinkPhase();

  QHash<QString, QPixmap> SoftwarePictures;
  bool blinkPhase_ = false;
};

// The icon holder of the program; nullptr while none exists.
TIconHolder* IconHolder();

}  // namespace velmora::core
