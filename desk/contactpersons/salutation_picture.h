#pragma once

#include <QPixmap>

// The header picture of a contact person by salutation: the picture store's
// "mr" or "miss", else a drawn figure of that salutation.
namespace velmora::desk {

QPixmap salutationPicture(bool miss);

}  // namespace velmora::desk
