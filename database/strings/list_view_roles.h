#pragma once

#include <Qt>

// Where the master-data objects keep what a list-view item carried besides
// its texts: the indexes of its state image and image in the view's image
// lists, and its TRefData (two integers of the row).
namespace velmora::database {

enum ListViewRole : int {
  StateIndexRole = Qt::UserRole + 1,
  ImageIndexRole,
  RefDataRole,  // a QVariant holding TRefData
};

}  // namespace velmora::database
