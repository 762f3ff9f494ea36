#pragma once

#include <QString>

// The template folder tree kept in the document store: one document per
// tenant with ID2 -3, ID3 -3 and the description "SystemTV".
namespace velmora::contacts {

class TvelmDocument;

// Writes the stored tree to the file; false when none is stored or the
// file could not be written.
bool fetchSchemeCopy(TvelmDocument& store, const QString& file);

// Stores the file as the tree, replacing the stored one or creating it;
// false when the store refused it.
bool storeSchemeCopy(TvelmDocument& store, const QString& file);

// Makes the registered document store the keeper of the desk's folder tree.
void registerSchemeCopies();

}  // namespace velmora::contacts
