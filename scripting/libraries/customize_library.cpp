#include "desk/mainwindow/frm_kdr1.h"
#include "platform/script/controls/control_support.h"
#include "scripting/libraries/desktop_libraries.h"
#include "scripting/objects/desktop_script_objects.h"
#include "scripting/objects/object_support.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

// "vMCR_customize": the routines of the system script "customize.vmf" that
// brand the main window.
namespace velmora::scripting {

namespace {

using script::Args;
using script::CallContext;
using script::Value;

desk::Tfrm_kdr1& window(const char* routine) {
  desk::Tfrm_kdr1* w = desktopScriptContext().window();
  if (w == nullptr) notAvailable(QLatin1String(routine), QStringLiteral("Das Hauptfenster"));
  return *w;
}

void paint(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

std::shared_ptr<const script::Library> customizeLibrary() {
  static const std::shared_ptr<const script::Library> library = [] {
    auto lib = std::make_shared<script::Library>(QStringLiteral("vMCR_customize"));
    // The window has no logo, header or sliding pictures yet.
    lib->addFunction(QStringLiteral("LoadLogo"), 1, 1, [](CallContext&, QObject*, Args) -> Value {
      notAvailable(QStringLiteral("LoadLogo"), QStringLiteral("Das Logo-Bild des Hauptfensters"));
    });
    lib->addFunction(QStringLiteral("SetQVStrech"), 2, 2, [](CallContext&, QObject*, Args) -> Value {
      notAvailable(QStringLiteral("SetQVStrech"), QStringLiteral("Die Kopf- und Laufbilder des Hauptfensters"));
    });
    lib->addFunction(QStringLiteral("SetQBColor"), 1, 1, [](CallContext&, QObject*, Args a) {
      desk::Tfrm_kdr1& w = window("SetQBColor");
      const QColor color = script::controls::colorOf(a[0].toInt());
      paint(w.PanelQuickBar1, color);
      paint(w.ToolBar1, color);
      return Value();
    });
    lib->addFunction(QStringLiteral("SetProductName"), 2, 2, [](CallContext&, QObject*, Args a) {
      desk::Tfrm_kdr1& w = window("SetProductName");
      const QString name = a[0].toString().isEmpty() ? QStringLiteral("Velmora") : a[0].toString();
      QGuiApplication::setApplicationDisplayName(name);
      w.setWindowTitle(name);
      return Value();
    });
    lib->addFunction(QStringLiteral("DisableSP"), 0, 0, [](CallContext&, QObject*, Args) {
      desk::Tfrm_kdr1& w = window("DisableSP");
      for (const char* name : {"VelmoraimWeb1", "N1", "QuickStartSchnelleinstieg1"})
        if (QAction* entry = w.action(QLatin1String(name))) entry->setVisible(false);
      if (QAction* help = w.action(QStringLiteral("Merlin1"))) help->setText(QStringLiteral("Hilfe"));
      return Value();
    });
    return lib;
  }();
  return library;
}

}  // namespace velmora::scripting
