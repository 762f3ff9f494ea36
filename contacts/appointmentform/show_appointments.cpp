/*
 * Opens the appointment form modally and hands the main window's settings over to it. The setters
 * store a context source, a close handler and the symbol images in function-local statics, which
 * ShowAppointments() uses at each call, so the source and the images have to be set before it. A
 * form opened for a new appointment outlives the call in leftOver(); otherwise the form goes when
 * the call returns.
 */
#include "contacts/appointmentform/show_appointments.h"

#include "contacts/appointmentform/appointment_form_opener.h"
#include "contacts/appointmentform/frm_termin.h"
#include "database/datamodule/data_module.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QPointer>
#include <QPushButton>

#include <memory>
#include <utility>

namespace velmora::contacts {

namespace {

std::function<AppointmentFormContext()>& contextSource() {
  static std::function<AppointmentFormContext()> source;
  return source;
}

std::function<void()>& changedHandler() {
  static std::function<void()> handler;
  return handler;
}

// The form of the last call in New mode, released by the next call.
QPointer<Tfrm_termin>& leftOver() {
  static QPointer<Tfrm_termin> form;
  return form;
}

const QList<QIcon>*& symbolImages() {
  static const QList<QIcon>* images = nullptr;
  return images;
}

// Gives -1 when there is no data module, the dataset is closed or empty, or the key is null, so
// the caller tests for >= 0.
int currentTerminOf(const database::TDATA* data) {
  if (!data || !data->TERMIN->Active() || data->TERMIN->IsEmpty()) return -1;
  const db::Value id = data->TERMIN->fieldByName(QStringLiteral("TERMIN_UD")).value();
  return id.isNull() ? -1 : id.toInt();
}

}  // namespace

void setAppointmentFormContextSource(std::function<AppointmentFormContext()> source) {
  contextSource() = std::move(source);
}

Tfrm_termin* leftOverAppointmentForm() { return leftOver().data(); }

void setAppointmentsChangedHandler(std::function<void()> handler) { changedHandler() = std::move(handler); }

void setAppointmentSymbolImages(const QList<QIcon>* images) { symbolImages() = images; }

void ShowAppointments(bool New, bool EditCurrent, bool CancelEnabled, int ApId) {
  // Released before the context source runs, as that may replace objects the old form still uses.
  delete leftOver().data();
  leftOver().clear();
  AppointmentFormContext context = contextSource() ? contextSource()() : AppointmentFormContext{};
  if (!context.data) context.data = database::DATA();
  const int remembered = EditCurrent ? currentTerminOf(context.data) : -1;
  // The handler is looked up when the form closes, not now, so one set in the meantime counts.
  context.closed = [] {
    if (changedHandler()) changedHandler()();
  };
  // Owned by the application, not by a window.
  auto form = std::make_unique<Tfrm_termin>(std::move(context));
  if (symbolImages()) form->setSymbolImages(*symbolImages());
  form->FillWorkerList();
  form->FillContactPersonList();
  form->btn_cancel->setEnabled(CancelEnabled);
  if (EditCurrent && remembered >= 0 && form->selectAppointment(remembered)) form->SpeedButton16Click();
  if (New) {
    Tfrm_termin* kept = form.release();
    leftOver() = kept;
    kept->show();
    kept->new_terminClick();
    if (ApId >= 0) kept->selectContactPerson(ApId);
    kept->hide();
    kept->exec();
    return;
  }
  form->exec();
}

}  // namespace velmora::contacts
