#include "database/users/user_lookup.h"

#include "core/log/velmconsole.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <exception>

namespace velmora::database {

namespace {

QString trimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.mid(begin, end - begin);
}

std::optional<QString> presentOrNull(const QString& part) {
  if (part.isEmpty()) return std::nullopt;
  return part;
}

QString columnCondition(const char* column, const std::optional<QString>& value) {
  const QString name = QString::fromLatin1(column);
  if (value) return name + QStringLiteral(" = :") + name;
  return name + QStringLiteral(" IS NULL");
}

}  // namespace

UserNameCondition userNameCondition(const QString& loginName) {
  const QString name = trimBlanks(loginName);
  const qsizetype comma = name.indexOf(u',');
  if (comma >= 0) {
    const QString before = trimBlanks(name.left(comma));
    const QString after = trimBlanks(name.mid(comma + 1));
    if (before.isEmpty()) return {std::nullopt, after};
    return {before, presentOrNull(after)};
  }
  const qsizetype blank = name.indexOf(u' ');
  if (blank < 0) return {name, std::nullopt};
  const QString before = trimBlanks(name.left(blank));
  const QString after = trimBlanks(name.mid(blank + 1));
  if (before.isEmpty()) return {after, std::nullopt};
  return {presentOrNull(after), before};
}

namespace detail {

std::optional<FoundWorker> findWorker(db::Transaction& transaction, const QString& loginName) {
  const UserNameCondition condition = userNameCondition(loginName);
  db::Statement statement(
      transaction, QStringLiteral("SELECT NAME, VORNAME, LEV, MITARBEITER_ID, CODE, USERGROUP FROM WORKER WHERE ") +
                       columnCondition("VORNAME", condition.vorname) + QStringLiteral(" AND ") +
                       columnCondition("NAME", condition.name) + QStringLiteral(" ORDER BY MITARBEITER_ID"));
  if (condition.vorname) statement.setParam(QStringLiteral("VORNAME"), *condition.vorname);
  if (condition.name) statement.setParam(QStringLiteral("NAME"), *condition.name);

  db::Cursor cursor = statement.openCursor();
  if (!cursor.fetch()) return std::nullopt;
  FoundWorker found;
  found.login.FirstName = cursor.value(0).toString();
  found.login.Username = cursor.value(1).toString();
  found.login.Level = cursor.value(2).toString();
  found.login.UserId = cursor.value(3).toInt();
  found.code = cursor.value(4).toString().toLatin1();
  found.login.UserGroup = cursor.value(5).toInt();
  found.exact = !cursor.fetch();
  cursor.close();
  if (!found.exact) found.login.Pwd = QString::fromLatin1(kNotExact);
  return found;
}

}  // namespace detail

std::unique_ptr<core::TLoginInfo> FindUser(db::Transaction& transaction, const QString& LoginName) {
  try {
    auto found = detail::findWorker(transaction, LoginName);
    if (!found) return nullptr;
    return std::make_unique<core::TLoginInfo>(found->login);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSYSTEMDATA.FindUser"));
    return nullptr;
  }
}

}  // namespace velmora::database
