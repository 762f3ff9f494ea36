#pragma once

#include <QString>

#include <functional>

// Where the template folder tree is kept in the tenant. The desk reads and
// writes the scheme as a file; a higher part (the contacts' document store)
// registers the two operations that move that file into and out of the
// tenant. Without a store nothing is fetched or stored.
namespace velmora::desk {

struct SchemeDocumentStore {
  // Writes the stored scheme to the file; false without one or when the
  // file could not be written.
  std::function<bool(const QString& file)> fetch;
  // Stores the file's content as the scheme, replacing the stored one or
  // creating it; false when the store refused it.
  std::function<bool(const QString& file)> store;
};

// Set by the part that keeps the scheme; an empty store takes it back.
void setSchemeDocumentStore(SchemeDocumentStore store);
bool hasSchemeDocumentStore();

bool fetchStoredScheme(const QString& file);
bool storeScheme(const QString& file);

}  // namespace velmora::desk
