#pragma once

#include <QString>

class QWidget;

// The relationship dialog with its writes, over the session and TDATA.
// Errors of the writes propagate to the caller (the card's handlers); a
// cancelled dialog writes nothing.
namespace velmora::desk {

// A new relationship of the address (AdressKind: its TYP, AdressName: its
// display name). True when a pair was saved.
bool NewRelationship(int AdressId, int AdressKind, const QString& AdressName, QWidget* parent = nullptr);

// The relationship of the row RelationshipId, changed in the dialog and
// written as a new pair (new keys, new chain). True when it was rewritten;
// false when cancelled or when the row is gone.
bool EditRelationship(int RelationshipId, int AdressKind, const QString& AdressName, QWidget* parent = nullptr);

}  // namespace velmora::desk
