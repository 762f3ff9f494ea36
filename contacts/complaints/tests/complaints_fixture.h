#pragma once

#include "contacts/complaints/contact_complaints.h"
#include "contacts/complaints/qt_complaint.h"
#include "core/forms/tests/modal_helper.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/storedproc/stored_procedures.h"
#include "database/strings/direct_mru.h"
#include "database/strings/master_data_objects.h"
#include "platform/dataset/widgets/db_combo_box.h"
#include "platform/dataset/widgets/db_memo.h"
#include "platform/db/fault_injector.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <memory>

namespace velmora::contacts::testing {

// A company address with its contact person of priority "1", the reasons
// "Kabel defekt" and "Lieferung zu spät", the product "Wasserkocher" and the
// result "Ersatz geliefert", written by another user; the complaint flows run
// with the dialog driven by `drive` once it shows.
class Complaints : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    address = newAddress(QStringLiteral("Reklam GmbH"));
    newContactPerson(address, QStringLiteral("Tom"), QStringLiteral("N"));
    person = newContactPerson(address, QStringLiteral("Eva"), QStringLiteral("1"));
    ASSERT_TRUE(data().GotoAdresse(address));
    procedures = std::make_unique<database::Tdb_STOREDPROC>(*session().IBOTransaction());
    execAsOtherUser(QStringLiteral("insert into PRODUKT (PRODUKTNAME) values ('Wasserkocher')"));
    execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1) values (58, 13, 'Ersatz geliefert')"));
  }

  void TearDown() override {
    db::FaultInjector::disarm();
    procedures.reset();
    DataModuleFixture::TearDown();
  }

  void seedReasons() const {
    for (const char* reason : {"Kabel defekt", "Lieferung zu spät"})
      execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1, STR2) values (0, -1, '%1', '')")
                          .arg(QString::fromUtf8(reason)));
  }

  ComplaintContext context() {
    ComplaintContext c;
    c.data = &data();
    c.session = &session();
    c.procedures = procedures.get();
    return c;
  }

  // Runs a flow with `drive` acting on the dialog once it shows; the bubbles
  // it points out are recorded as "control|title".
  bool run(const std::function<bool()>& flow, std::function<void(Tqt_complaint&)> drive) {
    core::testing::whenModal<Tqt_complaint>([this, drive](Tqt_complaint& dialog) {
      dialog.bubble = [this](QWidget* at, const QString& title, const QString&) {
        bubbles << (at ? at->objectName() : QString()) + u'|' + title;
      };
      drive(dialog);
      if (dialog.isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        dialog.hide();  // ends its modal loop
      }
    });
    return flow();
  }
  bool newComplaint(std::function<void(Tqt_complaint&)> drive) {
    return run([this] { return NewContactComplaint(context(), address); }, std::move(drive));
  }
  bool editComplaint(int kontaktId, std::function<void(Tqt_complaint&)> drive) {
    return run([this, kontaktId] { return EditContactComplaint(context(), kontaktId); }, std::move(drive));
  }

  // Chooses the reason of that caption from the menu of "&Hinzufügen".
  static void addReason(Tqt_complaint& dialog, const QString& reason) {
    for (QAction* item : dialog.addreg->actions())
      if (item->data().toString() == reason) {
        item->trigger();
        return;
      }
    ADD_FAILURE() << "no menu item " << reason.toStdString();
  }
  static QStringList menuTexts(const Tqt_complaint& dialog) {
    QStringList texts;
    for (const QAction* item : dialog.addreg->actions()) texts << item->text();
    return texts;
  }

  // "Wasserkocher" chosen from the product list as the user does.
  static void chooseProduct(Tqt_complaint& dialog) {
    const int index = dialog.produkt->findText(QStringLiteral("Wasserkocher"));
    ASSERT_GE(index, 0) << "the products are offered";
    dialog.produkt->setCurrentIndex(index);
    Q_EMIT dialog.produkt->activated(index);
  }

  // The reasons, the result and a note, then "Weiter".
  static void fillAndConfirm(Tqt_complaint& dialog) {
    addReason(dialog, QStringLiteral("Kabel defekt"));
    addReason(dialog, QStringLiteral("Lieferung zu spät"));
    chooseProduct(dialog);
    dialog.vermerk->setPlainText(QStringLiteral("Kunde war freundlich."));
    dialog.btn_ok->click();
  }

  int count(const char* table, const char* where = "1 = 1") const {
    return intOf(QStringLiteral("select count(*) from %1 where %2").arg(QLatin1String(table), QLatin1String(where)));
  }

  int address = 0;
  int person = 0;
  std::unique_ptr<database::Tdb_STOREDPROC> procedures;
  QStringList bubbles;
};

}  // namespace velmora::contacts::testing
