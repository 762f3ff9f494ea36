#pragma once

#include "contacts/appointmentform/appointment_form_context.h"

#include <functional>

// How ShowAppointments finds what the form works with: the program's
// module sets a source that builds the context of the main window; tests
// set their own.
namespace velmora::contacts {

class Tfrm_termin;

void setAppointmentFormContextSource(std::function<AppointmentFormContext()> source);

// The form kept from the last call in New mode (null when none is).
Tfrm_termin* leftOverAppointmentForm();

}  // namespace velmora::contacts
