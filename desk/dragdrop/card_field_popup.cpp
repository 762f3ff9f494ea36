#include "desk/dragdrop/card_field_popup.h"

#include "core/controls/df_frame.h"
#include "core/log/velmconsole.h"
#include "desk/dragdrop/card_fields.h"
#include "desk/dragdrop/direct_import_assistent.h"
#include "desk/entryframes/address_entry_frame.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/ui/translate.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace velmora::desk {

namespace {

// The fields a pasted line may go to, by the direct import's names: the
// company frame's edits, the private-person frame's ("P" and the name) and
// the private person's position.
constexpr const char* kPasteFields[] = {"kdr_name", "kdr_name2", "kdr_str",   "kdr_plz", "kdr_ort",   "kdr_tel",
                                        "kdr_fax",  "kdr_handy", "kdr_email", "kdr_net", "kdr_nummer"};

bool pasteable(const QString& control) {
  for (const char* name : kPasteFields)
    if (control == QLatin1String(name)) return true;
  return false;
}

QMenu* menuNamed(QWidget* parent, const QString& caption, const char* name) {
  auto* menu = new QMenu(caption, parent);
  menu->setObjectName(QLatin1String(name));
  menu->menuAction()->setObjectName(QLatin1String(name));
  return menu;
}

// The rows of the address dataset; -1 while it is closed.
int addressRows(const AddressEntryFrame* page) {
  const dataset::DataSource* source = page != nullptr ? page->dataSource() : nullptr;
  const dataset::Dataset* data = source != nullptr ? source->dataset() : nullptr;
  return data != nullptr && data->Active() ? data->RecordCount() : -1;
}

}  // namespace

CardFieldPopup::CardFieldPopup(Tfrm_kdr1& window, core::Tdf_frame& frame)
    : QObject(&window), window_(window), frame_(&frame) {
  setObjectName(QStringLiteral("CardFieldPopup"));
  frmkdr1_main = menuNamed(&window, QString(), "frmkdr1_main");
  Einfgen1 = menuNamed(frmkdr1_main, ui::translate("Einfügen"), "card_pop_Einfuegen");
  frmkdr1_main->addMenu(Einfgen1);
  frmkdr1_main->addSeparator();
  NeuesAdressprofil1 = frmkdr1_main->addAction(ui::translate("Neues Adressprofil"));
  NeuesAdressprofil1->setObjectName(QStringLiteral("card_pop_NeuesAdressprofil"));
  Adressprofilndern1 = frmkdr1_main->addAction(ui::translate("Adressprofil ändern"));
  Adressprofilndern1->setObjectName(QStringLiteral("card_pop_Adressprofilaendern"));
  Adressprofilspeichern1 = frmkdr1_main->addAction(ui::translate("Adressprofil speichern"));
  Adressprofilspeichern1->setObjectName(QStringLiteral("card_pop_Adressprofilspeichern"));
  for (QAction* item : {NeuesAdressprofil1, Adressprofilndern1}) window.guardComponent(item);
  connect(NeuesAdressprofil1, &QAction::triggered, &window, &Tfrm_kdr1::NeuerKunde1Click);
  connect(Adressprofilndern1, &QAction::triggered, &window, &Tfrm_kdr1::ndern1Click);
  connect(Adressprofilspeichern1, &QAction::triggered, &window, &Tfrm_kdr1::Speichern1Click);
  connect(frmkdr1_main, &QMenu::aboutToShow, this, &CardFieldPopup::frmkdr1_mainPopup);
  watchFields();
}

void CardFieldPopup::watchFields() {
  for (AddressEntryFrame* page : {companyPage(*frame_), privatePersonPage(*frame_)}) {
    if (page == nullptr) continue;
    for (QWidget* field : page->findChildren<QWidget*>()) {
      if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field)) continue;
      field->installEventFilter(this);
    }
  }
}

QString CardFieldPopup::importName(QObject* control) const {
  if (frame_.isNull()) return QString();
  // The text field of a combo box stands for the combo box.
  QObject* field = control;
  if (field != nullptr && qobject_cast<QComboBox*>(field->parent()) != nullptr) field = field->parent();
  if (field == nullptr || field->objectName().isEmpty()) return QString();
  if (field->parent() == companyPage(*frame_)) return field->objectName();
  if (field->parent() == privatePersonPage(*frame_)) return QLatin1Char('P') + field->objectName();
  return QString();
}

bool CardFieldPopup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    if (TDirectImportAssistent* import = GetDirectImportAssistent()) import->ImportTarget = importName(watched);
    return false;
  }
  if (event->type() == QEvent::ContextMenu && !importName(watched).isEmpty()) {
    frmkdr1_main->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return false;
}

void CardFieldPopup::frmkdr1_mainPopup() {
  AddressEntryFrame* page = frame_ ? companyPage(*frame_) : nullptr;
  const dataset::DataSource* source = page != nullptr ? page->dataSource() : nullptr;
  const dataset::Dataset* data = source != nullptr ? source->dataset() : nullptr;
  const bool input = cardInInput(page);
  TDirectImportAssistent* import = GetDirectImportAssistent();
  Einfgen1->menuAction()->setEnabled(input && import != nullptr && import->Run);
  if (Einfgen1->menuAction()->isEnabled()) Einfgen1Click();
  if (input) {
    window_.enableComponent(Adressprofilndern1, false);
    window_.enableComponent(NeuesAdressprofil1, false);
    window_.enableComponent(Adressprofilspeichern1, true);
  } else if (data != nullptr && data->State() == dataset::DatasetState::dsBrowse) {
    window_.enableComponent(Adressprofilndern1, addressRows(page) > 0);
    window_.enableComponent(NeuesAdressprofil1, true);
    window_.enableComponent(Adressprofilspeichern1, false);
  }
}

void CardFieldPopup::Einfgen1Click() {
  TDirectImportAssistent* import = GetDirectImportAssistent();
  if (import == nullptr) return;
  import->LoadFromClipboard();
  QPointer<core::Tdf_frame> frame = frame_;
  import->FillMenu(
      *Einfgen1,
      [frame](QAction* item) {
        if (frame && item) PasteIntoField(*frame, *item);
},
      &window_);
}  // namespace velmora::desk

void PasteIntoField(core::Tdf_frame& frame, const QAction& item) {
  try {
    const TDirectImportAssistent* import = GetDirectImportAssistent();
    AddressEntryFrame* company = companyPage(frame);
    AddressEntryFrame* person = privatePersonPage(frame);
    if (import == nullptr || company == nullptr || person == nullptr || !cardInInput(company)) return;
    const QString target = import->ImportTarget;
    const QString line = TDirectImportAssistent::lineOf(item);
    if (target == QLatin1String("Pposition")) {
      writeControlText(person->findChild<QLineEdit*>(QStringLiteral("position")), line);
      return;
    }
    const bool personal = target.startsWith(QLatin1Char('P'));
    const QString control = personal ? target.mid(1) : target;
    if (!pasteable(control)) return;
    const AddressEntryFrame* page = personal ? person : company;
    if (const auto* edit = page->findChild<dataset::DBEdit*>(control))
      writeAddressColumn(*page, edit->dataField(), line);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.PasteIntoField"));
  }
}

}  // namespace velmora::desk
