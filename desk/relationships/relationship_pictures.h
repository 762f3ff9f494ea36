#pragma once

#include <QPixmap>

// The small pictures of the relationship dialog that tell what each side of
// a relationship is: a company (a building), a private person or a contact
// person (a figure), an address as a whole (a card).
namespace velmora::desk {

enum class RelationshipPicture { Company, Person, Address, ContactPerson };

QPixmap relationshipPicture(RelationshipPicture kind);

}  // namespace velmora::desk
