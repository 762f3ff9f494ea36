/*
 * Searches the tree of conditions and brackets by name and collects what it holds. The walks go
 * depth first in row order, so with equal names the first one met is returned.
 */
#include "platform/querybuilder/query_state.h"

namespace velmora::querybuilder {

Condition* findCondition(Bracket& root, const QString& name) {
  for (Node& row : root.rows) {
    if (Condition* c = row.condition()) {
      if (c->name == name) return c;
    } else if (Condition* inner = findCondition(*row.bracket(), name)) {
      return inner;
    }
  }
  return nullptr;
}

Bracket* findBracket(Bracket& root, const QString& name) {
  if (root.name == name) return &root;
  for (Node& row : root.rows) {
    if (Bracket* b = row.bracket()) {
      if (Bracket* found = findBracket(*b, name)) return found;
    }
  }
  return nullptr;
}

Bracket* parentOf(Bracket& root, const QString& name) {
  for (Node& row : root.rows) {
    const Condition* c = row.condition();
    if (c ? c->name == name : row.bracket()->name == name) return &root;
    if (Bracket* inner = row.bracket()) {
      if (Bracket* found = parentOf(*inner, name)) return found;
    }
  }
  return nullptr;
}

// The flag of the bracket passed in is not looked at; those of its rows and sub-brackets count. An
// enabled condition inside a disabled sub-bracket gives false.
bool hasActiveCondition(const Bracket& bracket) {
  for (const Node& row : bracket.rows) {
    if (const Condition* c = row.condition()) {
      if (c->enabled) return true;
    } else if (row.bracket()->enabled && hasActiveCondition(*row.bracket())) {
      return true;
    }
  }
  return false;
}

namespace {
void collectNames(const Bracket& bracket, std::vector<QString>& names) {
  // A bracket's name comes before those of its rows, and doubles are kept, which setState needs to
  // find them.
  names.push_back(bracket.name);
  for (const Node& row : bracket.rows) {
    if (const Condition* c = row.condition()) {
      names.push_back(c->name);
    } else {
      collectNames(*row.bracket(), names);
    }
  }
}
}  // namespace

std::vector<QString> namesIn(const Bracket& root) {
  std::vector<QString> names;
  collectNames(root, names);
  return names;
}

}  // namespace velmora::querybuilder
