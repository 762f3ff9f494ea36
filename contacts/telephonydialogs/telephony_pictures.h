#pragma once

#include "desk/telephony/persons_result.h"

#include <QIcon>
#include <QPixmap>

// The pictures of the telephony windows, drawn in code: the kinds of a
// party (company, man, woman, not identified) and the header of the
// active-call window.
namespace velmora::contacts {

QPixmap partyKindPicture(desk::TAdressTyp kind, int size = 32);
QPixmap unknownPartyPicture(int size = 32);
QPixmap callHeaderPicture(int width, int height, const QString& title);
// A green tick or a red cross for the results of the compatibility test.
QIcon supportedIcon(bool supported);

}  // namespace velmora::contacts
