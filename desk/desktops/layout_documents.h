#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The layout documents of the tenant, kept by a higher part (the contacts'
// document store registers them). A layout is found by its kind (-1 shared:
// by name only; -2 of a user: by owner and name); the names are values of
// the store's queries, never SQL text.
namespace velmora::desk {

struct LayoutKey {
  int mode = -2;    // -1 shared, -2 the user's own
  int userId = -1;  // the owner of a user layout; the author of a new shared one
  QString name;
};

struct LayoutDocumentStore {
  // Writes the stored content to the file; false when none is stored.
  std::function<bool(const LayoutKey&, const QString& file)> fetch;
  // Whether a layout of the key is stored.
  std::function<bool(const LayoutKey&)> exists;
  // Stores the file as a new layout document.
  std::function<bool(const LayoutKey&, const QString& file)> add;
  // Replaces a stored layout's content; false when none is stored or the
  // store refused it.
  std::function<bool(const LayoutKey&, const QString& file)> update;
  // Deletes the stored layout; false when none is stored.
  std::function<bool(const LayoutKey&)> remove;
  // The names of the shared layouts, and with sharedOnly false also those of
  // the user, in the order stored.
  std::function<QStringList(int userId, bool sharedOnly)> names;
};

// Set by the part that keeps the documents; an empty store takes them back.
void setLayoutDocumentStore(LayoutDocumentStore store);
bool hasLayoutDocumentStore();
const LayoutDocumentStore& layoutDocumentStore();

}  // namespace velmora::desk
