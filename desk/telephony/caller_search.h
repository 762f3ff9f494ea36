#pragma once

#include <QString>

#include <functional>

// The search of the caller lookup: the number is shortened from the front
// (Mode 0) or from the end (Mode 1), two characters at a time until a query
// finds something and one at a time afterwards, until a query finds at most
// Threshold rows, too many rows were found for the longest part, or nothing
// of the number is left. query runs one part and answers its row count.
namespace velmora::desk {

void searchCallerParts(const QString& number, int threshold, int mode,
                       const std::function<int(const QString& part)>& query);

}  // namespace velmora::desk
