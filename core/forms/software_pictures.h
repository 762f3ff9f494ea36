#pragma once

#include <QPixmap>
#include <QString>

#include <functional>

// The pictures the forms show ("SPLASH", "DLGLOGO", ...) come from the
// program's shared picture store. The store registers its lookup when it is
// created; until then, and for a name the store does not hold, a picture is
// missing and the form leaves its image empty.
namespace velmora::core {

using SoftwarePictureLookup = std::function<QPixmap(const QString& name)>;

// Installs the lookup (an empty function: no store).
void setSoftwarePictureLookup(SoftwarePictureLookup lookup);

// The picture of that name; a null pixmap when it is missing.
QPixmap softwarePicture(const QString& name);

}  // namespace velmora::core
