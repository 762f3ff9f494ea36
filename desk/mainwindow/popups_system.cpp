#include "desk/mainwindow/popups_system.h"

#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "desk/mainwindow/appointment_page.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/ui/translate.h"

#include <QKeySequence>
#include <QMenu>

#include <exception>

namespace velmora::desk {

namespace {

QString text(const char* caption) { return ui::translate(caption); }

QAction* entry(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(text(caption));
  a->setObjectName(QLatin1String(name));
  return a;
}

}  // namespace

Tpopups_system::Tpopups_system(Tfrm_kdr1& window, AppointmentPage& page) : QObject(&window), window_(window) {
  setObjectName(QStringLiteral("popups_system"));
  try {
    pop_trm_lst1 = new QMenu(&window);
    pop_trm_lst1->setObjectName(QStringLiteral("pop_trm_lst1"));
    connect(entry(pop_trm_lst1, "trm_pop_Neu", "Neu"), &QAction::triggered, &page, &AppointmentPage::NewAppointment);
    connect(entry(pop_trm_lst1, "trm_pop_Aendern", "Ändern / anzeigen..."), &QAction::triggered, &page,
            &AppointmentPage::btn_trm_editClick);
    connect(entry(pop_trm_lst1, "trm_pop_Verlegen", "Verlegen..."), &QAction::triggered, &page,
            &AppointmentPage::btn_trm_moveClick);
    connect(entry(pop_trm_lst1, "trm_pop_Loeschen", "Löschen"), &QAction::triggered, &page,
            &AppointmentPage::btn_trm_delClick);
    pop_trm_lst1->addSeparator();
    QMenu* views = pop_trm_lst1->addMenu(text("Ansicht"));
    views->setObjectName(QStringLiteral("trm_pop_AnsichtMenu"));
    views->menuAction()->setObjectName(QStringLiteral("trm_pop_Ansicht"));
    const struct {
      const char* name;
      const char* caption;
      int index;  // of trm_view
      Qt::Key key;
    } viewEntries[] = {{"trm_pop_Heute", "Heute", 0, Qt::Key_F3},
                       {"trm_pop_HeuteMorgen", "Heute+Morgen", 1, Qt::Key_F4},
                       {"trm_pop_Woche", "Woche", 2, Qt::Key_unknown},
                       {"trm_pop_Monat", "Monat", 3, Qt::Key_F5},
                       {"trm_pop_alteTermine", "alte Termine", 5, Qt::Key_unknown},
                       {"trm_pop_Auswahl", "Auswahl...", 4, Qt::Key_F6}};
    for (const auto& view : viewEntries) {
      QAction* a = entry(views, view.name, view.caption);
      if (view.key != Qt::Key_unknown) {
        a->setShortcut(QKeySequence(view.key));
        // The F-keys work wherever the window has the focus.
        window.addAction(a);
      }
      const int index = view.index;
      connect(a, &QAction::triggered, &page, [&page, index] { page.ShowView(index); });
    }
    pop_trm_lst1->addSeparator();
    // The appointment-list report comes with the reports (a waiting command).
    entry(pop_trm_lst1, "trm_pop_Drucken", "Terminliste drucken...");
    connect(entry(pop_trm_lst1, "trm_pop_Symbole", "Symbole ändern"), &QAction::triggered, &page,
            &AppointmentPage::EditSymbols);
    connect(pop_trm_lst1, &QMenu::aboutToShow, this, &Tpopups_system::pop_trm_lst1Popup);

    pop_nem = new QMenu(&window);
    pop_nem->setObjectName(QStringLiteral("pop_nem"));
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tpopups_system.FormCreate"));
  }
}

void Tpopups_system::pop_trm_lst1Popup() {
  QAction* done = window_.action(QStringLiteral("trm_pop_Loeschen"));
  done->setText(text(window_.session().options().AppProtocol ? "Erledigt" : "Löschen"));
  const QAction* neu = window_.action(QStringLiteral("Neu1"));
  window_.enableComponent(QStringLiteral("trm_pop_Neu"), neu != nullptr && neu->isEnabled());
}

}  // namespace velmora::desk
