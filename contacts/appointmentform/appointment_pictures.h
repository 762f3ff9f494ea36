#pragma once

#include <QIcon>
#include <QList>

namespace velmora::contacts {

// The program's standard appointment pictures, one for each kind (ART 0 to
// 9): phone with and without a time, outside, customer in the office, task,
// birthday and the three own kinds. Painted, so that they need no files.
QList<QIcon> standardAppointmentPictures();

}  // namespace velmora::contacts
