#pragma once

#include <QString>

// Table and column names in generated SQL. The dataset writes names it took
// from the database's own metadata or from the program's settings; both are
// always quoted, so that a name can never change what a statement does.
namespace velmora::dataset {

// "NAME" with embedded quotes doubled.
QString quoteIdentifier(const QString& name);

// The name as the database stores it: an unquoted name in upper case, a
// name written in double quotes without its quotes and with its case.
QString normalizeIdentifier(const QString& name);

}  // namespace velmora::dataset
