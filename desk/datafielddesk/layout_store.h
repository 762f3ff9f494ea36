#pragma once

#include <QString>

namespace velmora::contacts {
class TvelmDocument;
}

// The copy of a desktop layout in the tenant's document store. The fixed
// desktops ("Standard Desktop", "Big Desktop", "Mini Desktop") are layouts
// of the user; every other name is a layout shared by all users. The file
// in the user's layout folder is what the band bar reads and writes; the
// document store keeps it with the tenant. Without a document store (null)
// nothing is fetched or stored.
namespace velmora::desk {

bool isUserLayout(const QString& name);

// Writes the stored layout of the name to the file; false when there is no
// store or no stored layout (the file is left as it is).
bool fetchStoredLayout(contacts::TvelmDocument* store, int userId, const QString& name, const QString& file);

// Stores the file's content as the layout of the name, replacing what was
// stored before; false when there is no store or the store refused it.
bool storeLayout(contacts::TvelmDocument* store, int userId, const QString& name, const QString& file);

}  // namespace velmora::desk
