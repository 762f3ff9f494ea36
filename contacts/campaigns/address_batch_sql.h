#pragma once

#include "platform/db/statement.h"

#include <QString>

#include <span>

// Statements over a batch of addresses named by their keys: "ADRESS_ID IN
// (?, ?, ...)" with one parameter a key, so that a batch is one round trip
// and no key is ever written into the SQL text.
namespace velmora::contacts {

// "(?, ?, ?)" with `count` markers (count >= 1).
QString parameterList(int count);

// Prepares `sqlTemplate`, whose "%KEYS%" stands for the parameter list, for
// `keys.size()` keys, and binds the keys after the `firstKeyParam` first
// positional parameters (those the caller sets itself).
db::Statement prepareForKeys(db::Transaction& transaction, const QString& sqlTemplate, std::span<const int> keys,
                             int firstKeyParam = 0);

}  // namespace velmora::contacts
