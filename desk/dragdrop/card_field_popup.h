#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace velmora::core {
class Tdf_frame;
}

// The popup menu of the address card's fields (frmkdr1_main): "Einfügen"
// with the lines of the clipboard offered by the direct import service,
// "Neues Adressprofil", "Adressprofil ändern" and "Adressprofil speichern".
// A right mouse button press on a field of an entry frame names that field
// as the direct import's target; the field's context menu is this popup.
namespace velmora::desk {

class Tfrm_kdr1;

class CardFieldPopup : public QObject {
  Q_OBJECT

 public:
  // The popup is a menu of the window; the fields are those of the frame's
  // two entry frames.
  CardFieldPopup(Tfrm_kdr1& window, core::Tdf_frame& frame);

  QMenu* frmkdr1_main = nullptr;
  QMenu* Einfgen1 = nullptr;
  QAction* NeuesAdressprofil1 = nullptr;
  QAction* Adressprofilndern1 = nullptr;
  QAction* Adressprofilspeichern1 = nullptr;

 public Q_SLOTS:
  // On opening: the entries by the card's state.
  void frmkdr1_mainPopup();
  // "Einfügen" filled with the clipboard's lines.
  void Einfgen1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchFields();
  // The direct import's name of a watched control ("kdr_tel", "Pposition"),
  // empty for a control outside the frames.
  QString importName(QObject* control) const;

  Tfrm_kdr1& window_;
  QPointer<core::Tdf_frame> frame_;
};

// Writes the chosen line into the field the direct import's ImportTarget
// names, while the card is in new or edit mode: the edit's column of the
// address, or the position text ("Pposition"). Another name changes nothing.
void PasteIntoField(core::Tdf_frame& frame, const QAction& item);

}  // namespace velmora::desk
