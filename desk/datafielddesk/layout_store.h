#pragma once

#include <QString>

#include <functional>

// The copy of a desktop layout in the tenant. The fixed desktops ("Standard
// Desktop", "Big Desktop", "Mini Desktop") are layouts of the user; every
// other name is a layout shared by all users. The file in the user's layout
// folder is what the band bar reads and writes; the tenant keeps a copy of
// it in the store that a higher part registers (the contacts' document
// store). Without one nothing is fetched or stored.
namespace velmora::desk {

bool isUserLayout(const QString& name);

struct LayoutCopyStore {
  // Both get the user's key, the layout's name, whether it is the user's own
  // and the file of the user's layout folder.
  std::function<bool(int, const QString&, bool, const QString&)> fetch;
  std::function<bool(int, const QString&, bool, const QString&)> store;
};

// Set by the part that keeps the copies; an empty store takes them back.
void setLayoutCopyStore(LayoutCopyStore store);
bool hasLayoutCopyStore();

// Writes the stored layout of the name to the file; false when there is no
// store or no stored layout (the file is left as it is).
bool fetchStoredLayout(int userId, const QString& name, const QString& file);

// Stores the file's content as the layout of the name, replacing what was
// stored before; false when there is no store or the store refused it.
bool storeLayout(int userId, const QString& name, const QString& file);

}  // namespace velmora::desk
