#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the list workers report to the one who started them.
namespace velmora::contacts {

// Called on the main thread once per row walked; leaving Continue false
// stops the worker before its next batch of rows.
using ProgressCallback = std::function<void(bool& Continue)>;

struct ListWorkResult {
  int rowsWalked = 0;     // rows of the list the worker went through
  int rowsChanged = 0;    // addresses the statements changed (or deleted)
  QStringList failures;   // FIRMA of each row whose statements failed
  QString error;          // why the work as a whole failed or was undone; empty when it did not
  bool stopped = false;   // the progress callback stopped the walk
  bool declined = false;  // the user said "Nein" to the safety question

  bool succeeded() const { return error.isEmpty() && failures.isEmpty() && !stopped && !declined; }
};

}  // namespace velmora::contacts
