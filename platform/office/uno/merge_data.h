#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

#include <com/sun/star/sdb/XDatabaseContext.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace velmora::office {

// The data file of a merge registered as the data source that merge fields
// name (merge_source.h) while the object lives: the file is copied, as the
// source's table, into a fresh folder of its own, which the flat-file driver
// reads. Throws OfficeError Failed when the file is missing or cannot be
// copied; the program's exceptions pass.
class MergeDataSource {
 public:
  MergeDataSource(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& context,
                  const QString& dataFile);
  ~MergeDataSource();
  MergeDataSource(const MergeDataSource&) = delete;
  MergeDataSource& operator=(const MergeDataSource&) = delete;

  // A path in the source's folder for other files of the merge.
  QString scratchFile(const QString& name) const;

 private:
  QTemporaryDir folder_;
  com::sun::star::uno::Reference<com::sun::star::sdb::XDatabaseContext> databases_;
  bool registered_ = false;
};

// The records of a merge data file, read by the program's own driver.
struct MergeRecords {
  QStringList columns;
  std::vector<QStringList> rows;
};

// Reads every record of the registered source.
MergeRecords readMergeRecords(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& context);

// The message of a failed merge, with the reason behind it.
QString mergeFailure();
[[noreturn]] void refuseMerge(const QString& reason);

}  // namespace velmora::office
