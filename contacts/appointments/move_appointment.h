#pragma once

#include <QDate>

namespace velmora::contacts {

// Gives the appointment a new date through the central data module's
// TERMIN dataset; the post checks that nobody changed the row meanwhile and
// commits. False when the appointment is gone (the console shows "Termin
// konnte nicht geändert werden.") or the post failed.
bool MoveAppointment(int TerminId, const QDate& NewDate);

}  // namespace velmora::contacts
