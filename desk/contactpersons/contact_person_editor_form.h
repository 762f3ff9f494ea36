#pragma once

#include <functional>

namespace velmora::core {
class TvelmOptions;
}
namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

class QWidget;

// The contact-person form behind EditContactPerson.
namespace velmora::desk {

class Tfrm_Ansprechpartner;

struct ContactPersonFormSetup {
  database::TDATA* data = nullptr;
  database::TSYSTEMDATA* session = nullptr;
  const core::TvelmOptions* options = nullptr;
  QWidget* parent = nullptr;
  // Called with the prepared form before it is shown (a test answers it).
  std::function<void(Tfrm_Ansprechpartner&)> prepared;
};

// Shows "Ansprechpartner" modally for the current row of TDATA.AP (existing)
// or for a new contact person of the current address, with the scripts of
// "Partner" connected. True when the person was saved; afterwards the
// address's contact-person list (SQL_AP) is read again in priority order.
// False, with nothing shown, when there is no current address or person.
bool ShowContactPersonForm(const ContactPersonFormSetup& setup, bool existing);

// Registers the form as the program's contact-person editor over the
// running program's data module and session.
void registerContactPersonForm(std::function<QWidget*()> parent, const core::TvelmOptions& options);

}  // namespace velmora::desk
