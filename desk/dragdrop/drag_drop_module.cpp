/*
 * Connects a fixed table of drop targets to the controls on an address frame's company and
 * private-person pages. The constructor builds one target per table row, and RegisterElements
 * pairs target and row by index, finds the control by name and sets the callbacks. On a drop the
 * target asks Accepts first, then OnDrop leads to dropInto, which writes a dataset column or a
 * control's text.
 */
#include "desk/dragdrop/drag_drop_module.h"

#include "core/controls/df_frame.h"
#include "core/log/velmconsole.h"
#include "desk/dragdrop/card_fields.h"
#include "desk/dragdrop/drop_text_target.h"
#include "desk/entryframes/address_entry_frame.h"

#include <QPointer>

#include <stdexcept>

namespace velmora::desk {

namespace {

enum class Page { Company, PrivatePerson };
// A column of the card's address dataset, or the text of a control that is
// no column (the private person's position and title).
enum class Place { Column, ControlText };

// The control is looked up by object name inside its page, so one name such as "kdr_tel" can serve
// both pages. The column is null in ControlText rows; dropInto returns for those before it reads
// the column.
struct DropRow {
  const char* target;
  Page page;
  const char* control;
  Place place;
  const char* column;
};

// The targets in their fixed order, with the spelling of their columns.
constexpr DropRow kDropRows[] = {
    {"dt_firma", Page::Company, "kdr_name", Place::Column, "FIRMA"},
    {"dt_Firma2", Page::Company, "kdr_name2", Place::Column, "FIRMA2"},
    {"dt_street", Page::Company, "kdr_str", Place::Column, "STRASSE"},
    {"dt_plz", Page::Company, "kdr_plz", Place::Column, "PLZ"},
    {"dt_ort", Page::Company, "kdr_ort", Place::Column, "ORT"},
    {"dt_tel", Page::Company, "kdr_tel", Place::Column, "Telefon"},
    {"dt_fax", Page::Company, "kdr_fax", Place::Column, "TELEFAX"},
    {"dt_handy", Page::Company, "kdr_handy", Place::Column, "HANDY"},
    {"dt_mail", Page::Company, "kdr_email", Place::Column, "EMAIL"},
    {"dt_net", Page::Company, "kdr_net", Place::Column, "INTERNET"},
    {"dt_nummer", Page::Company, "kdr_nummer", Place::Column, "Nummer"},
    {"Pdt_firma", Page::PrivatePerson, "kdr_name", Place::Column, "FIRMA"},
    {"Pdt_firma2", Page::PrivatePerson, "kdr_name2", Place::Column, "FIRMA2"},
    {"pdt_street", Page::PrivatePerson, "kdr_str", Place::Column, "STRASSE"},
    {"pdt_plz", Page::PrivatePerson, "kdr_plz", Place::Column, "PLZ"},
    {"pdt_ort", Page::PrivatePerson, "kdr_ort", Place::Column, "ORT"},
    {"pdt_tel", Page::PrivatePerson, "kdr_tel", Place::Column, "TELEFON"},
    {"Pdt_fax", Page::PrivatePerson, "kdr_fax", Place::Column, "TELEFAX"},
    {"pdt_handy", Page::PrivatePerson, "kdr_handy", Place::Column, "HANDY"},
    {"pdt_mail", Page::PrivatePerson, "kdr_email", Place::Column, "EMAIL"},
    {"Pdt_net", Page::PrivatePerson, "kdr_net", Place::Column, "INTERNET"},
    {"pdt_nummer", Page::PrivatePerson, "kdr_nummer", Place::Column, "NUMMER"},
    {"pdt_position", Page::PrivatePerson, "position", Place::ControlText, nullptr},
    {"pdt_titel", Page::PrivatePerson, "titel", Place::ControlText, nullptr},
};

// Points to the module without owning it; the module's constructor and destructor set and clear
// it.
Tmodul_dragdrop*& current() {
  static Tmodul_dragdrop* module = nullptr;
  return module;
}

// The OnDrop of one target: the text, unchanged, into its place.
void dropInto(const DropRow& row, const QPointer<AddressEntryFrame>& frame, const QPointer<QWidget>& control,
              const QString& text) {
  // The call comes out of a Qt event filter, and an exception must not travel through Qt's event
  // handling, so it ends here in the log.
  try {
    // The guarded pointers turn null when their widgets are destroyed. The state is checked here
    // as well, so the write does not depend on Accepts alone.
    if (frame.isNull() || control.isNull() || !cardInInput(frame)) return;
    if (row.place == Place::ControlText) {
      writeControlText(control, text);
      return;
    }
    writeAddressColumn(*frame, QLatin1String(row.column), text);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e,
                              QStringLiteral("Tmodul_dragdrop.") + QLatin1String(row.target) + QStringLiteral("Drop"));
  }
}

}  // namespace

Tmodul_dragdrop::Tmodul_dragdrop(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("modul_dragdrop"));
  // Target i belongs to row i of the table; RegisterElements relies on this order.
  for (const DropRow& row : kDropRows) targets_.push_back(std::make_unique<TDropTextTarget>(QLatin1String(row.target)));
  if (current() == nullptr) current() = this;
}

Tmodul_dragdrop::~Tmodul_dragdrop() {
  UnregisterElements();
  // Only the current module clears the pointer, so destroying a second one leaves the first in
  // place.
  if (current() == this) current() = nullptr;
}

void Tmodul_dragdrop::RegisterElements(core::Tdf_frame* frame) {
  try {
    // Comes before the null check, so even a failed call leaves no target on an earlier frame.
    UnregisterElements();
    if (frame == nullptr) throw std::invalid_argument("no address frame");
    // A page of another type counts as null and raises at the first row that needs it. With only
    // the private-person page missing, the eleven company targets are registered by then and stay
    // so.
    const QPointer<AddressEntryFrame> pages[] = {companyPage(*frame), privatePersonPage(*frame)};
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      const DropRow& row = kDropRows[i];
      const QPointer<AddressEntryFrame>& page = pages[row.page == Page::Company ? 0 : 1];
      if (page.isNull()) throw std::runtime_error(std::string("no entry frame for ") + row.target);
      QPointer<QWidget> control = page->findChild<QWidget*>(QLatin1String(row.control));
      if (control.isNull()) throw std::runtime_error(std::string("no control ") + row.control + " for " + row.target);
      TDropTextTarget& target = *targets_[i];
      target.Accepts = [page] { return cardInInput(page); };
      // The row may be captured by reference because the table is static. Page and control are
      // captured as guarded pointers, since either can be destroyed while the target lives on.
      target.OnDrop = [&row, page, control](const QString& text) { dropInto(row, page, control, text); };
      target.Register(control);
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("RegisterElements"));
  }
}

void Tmodul_dragdrop::UnregisterElements() {
  for (const auto& target : targets_) target->Unregister();
}

// The comparison is case-sensitive and the table mixes its spellings: "Pdt_fax" finds a target,
// "pdt_fax" gives null.
TDropTextTarget* Tmodul_dragdrop::target(const QString& name) const {
  for (const auto& target : targets_)
    if (target->objectName() == name) return target.get();
  return nullptr;
}

int Tmodul_dragdrop::registeredCount() const {
  int count = 0;
  for (const auto& target : targets_) count += target->registered() ? 1 : 0;
  return count;
}

Tmodul_dragdrop* modul_dragdrop() { return current(); }

}  // namespace velmora::desk
