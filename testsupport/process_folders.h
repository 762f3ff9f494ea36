#pragma once

#include <QTemporaryDir>

// The fresh folders of one test process (see test_environment.h): made in
// a scratch folder when constructed and named in the environment, removed
// with the object. A test main() keeps one for the whole run.
namespace velmora::testing {

class ProcessFolders {
 public:
  ProcessFolders();
  bool isValid() const { return scratch_.isValid(); }

 private:
  QTemporaryDir scratch_;
};

}  // namespace velmora::testing
