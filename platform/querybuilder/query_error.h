#pragma once

#include <QString>

#include <stdexcept>
#include <string>

// A request the query builder refuses: an unknown table, field or operator,
// a value that does not fit its field, an expression it cannot read. The
// message is German, for the user.
namespace velmora::querybuilder {

class QueryError : public std::runtime_error {
 public:
  explicit QueryError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace velmora::querybuilder
