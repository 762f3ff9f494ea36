#pragma once

#include <QString>

// One data-field column of a list that the loader fills: the name of its
// column in the list's table (the field's name followed by its id) and the
// id of the data field (EIGENSCHAFT_ID).
namespace velmora::contacts {

struct TLoadFieldinfo {
  QString FieldName;
  int EigenschaftId = 0;
  friend bool operator==(const TLoadFieldinfo&, const TLoadFieldinfo&) = default;
};

}  // namespace velmora::contacts
