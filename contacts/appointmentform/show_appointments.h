#pragma once

#include <QIcon>
#include <QList>

#include <functional>

namespace velmora::contacts {

// Opens the appointment form "Termine für Adressprofil" on the main window's
// current address. New starts a new appointment (the form is kept until the
// next call releases it), EditCurrent opens the current row of the
// appointment dataset for editing, CancelEnabled enables "Zurück", and ApId
// (>= 0) preselects that contact person for a new appointment.
void ShowAppointments(bool New, bool EditCurrent, bool CancelEnabled, int ApId);

// Called after the appointment form closed, so that the main window's
// appointment list can keep its position and refresh.
void setAppointmentsChangedHandler(std::function<void()> handler);

// The pictures of the user's own appointment symbols, by ART, for the forms
// opened from then on (the main window keeps the list alive); null: the
// program's standard appointment pictures.
void setAppointmentSymbolImages(const QList<QIcon>* images);

}  // namespace velmora::contacts
