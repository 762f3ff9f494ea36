#pragma once

// Where the current row of a dataset stands, for navigation that hides its
// "previous" at the first row and its "next" at the last. A closed dataset
// or one without rows is at both ends.
namespace velmora::dataset {

class Dataset;

bool atFirstRow(const Dataset& set);
// At the last fetched row, the next batch is fetched first: only a row that
// has no successor in the result counts as the last.
bool atLastRow(Dataset& set);

}  // namespace velmora::dataset
