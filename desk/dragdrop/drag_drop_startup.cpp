#include "desk/dragdrop/drag_drop_startup.h"

#include "core/controls/df_frame.h"
#include "core/log/velmconsole.h"
#include "core/services/velm_services.h"
#include "core/startup/startup_modules.h"
#include "desk/dragdrop/card_field_popup.h"
#include "desk/dragdrop/direct_import_assistent.h"
#include "desk/dragdrop/drag_drop_module.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/window_attachments.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace velmora::desk {

namespace {

// Takes the drop targets off the window's controls once a close went
// through (a close the window refuses keeps them) and when it goes.
class CloseWatch : public QObject {
 public:
  explicit CloseWatch(Tfrm_kdr1& window) : QObject(&window), window_(&window) {
    window.installEventFilter(this);
    connect(&window, &QObject::destroyed, this, [] {
      if (Tmodul_dragdrop* module = modul_dragdrop()) module->UnregisterElements();
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Close) {
      // The window decides in its own close handler, after this filter.
      QMetaObject::invokeMethod(
          this,
          [this] {
            Tmodul_dragdrop* module = modul_dragdrop();
            if (module != nullptr && window_ && !window_->isVisible()) module->UnregisterElements();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QPointer<Tfrm_kdr1> window_;
};

}  // namespace

void attachDragDrop(Tfrm_kdr1& window) {
  // Once per window, however often the program registered its parts.
  if (window.findChild<CardFieldPopup*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) return;
  core::Tdf_frame* frame = window.findChild<core::Tdf_frame*>();
  if (frame == nullptr) {
    core::ConsoleLog(QStringLiteral("RegisterElements: das Hauptfenster hat kein Adressfeld."), 1);
    return;
  }
  if (Tmodul_dragdrop* module = modul_dragdrop()) module->RegisterElements(frame);
  new CardFieldPopup(window, *frame);
  new CloseWatch(window);
}

void registerDragDropModule(core::StartupModules& modules) {
  core::registerServiceFactory(QStringLiteral("DIA"), [] { return std::make_unique<TDirectImportAssistent>(); });
  // Lives as long as the application, which owns it.
  modules.createDragDrop = [] {
    if (modul_dragdrop() == nullptr) new Tmodul_dragdrop(QCoreApplication::instance());
  };
  registerMainWindowAttachment(attachDragDrop);
}

}  // namespace velmora::desk
