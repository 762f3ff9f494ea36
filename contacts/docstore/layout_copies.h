#pragma once

#include <QString>

// The copies of the main window's desktop layouts kept in the document
// store: a layout of the user (ID2 -2, ID3 the negative user key) or one
// shared by all users (ID2 -1), found by its name.
namespace velmora::contacts {

class TvelmDocument;

// Writes the stored copy of the layout to the file; false when none is
// stored (the file is left as it is).
bool fetchLayoutCopy(TvelmDocument& store, int userId, const QString& name, bool usersOwn, const QString& file);

// Stores the file's content as the layout's copy, replacing what was stored
// before; false when the store refused it.
bool storeLayoutCopy(TvelmDocument& store, int userId, const QString& name, bool usersOwn, const QString& file);

}  // namespace velmora::contacts
