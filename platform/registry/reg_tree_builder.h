#pragma once

#include "platform/registry/reg_tree.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

namespace velmora::registry::detail {

// Builds a tree from the steps a hive file makes: "this key" and "this
// value", where a key may be named in several sections, a value may be set
// twice, and neither comes in order. A key's subkeys are kept in the order
// they come while that is sorted; once it is not, and once a key holds more
// than a few values, they are found by hashing their case-folded names. So a
// step costs the same however large the tree has grown; subkeys that came out
// of order are sorted once, when the tree is taken, and every key is moved
// into its place once. Names equal but for letter case are one key or value,
// spelt as first named; a value set again keeps its place and takes the new
// kind and data (as RegKey::setValue does).
class RegTreeBuilder {
 public:
  using KeyId = std::size_t;
  static constexpr KeyId kRoot = 0;

  RegTreeBuilder();

  // The subkey of that name, created when missing.
  KeyId subkey(KeyId parent, const QString& name);
  void setValue(KeyId key, const RegValue& value);

  // The tree built so far; the builder is empty afterwards.
  RegKey take();

 private:
  struct Node {
    QString name;
    std::vector<KeyId> subkeys;
    std::vector<RegValue> values;
    bool subkeysIndexed = false;  // its subkeys are in subkeyIds_ (else in sorted order)
    bool valuesIndexed = false;   // its values are in valuePlaces_
  };
  static constexpr std::size_t kValuesLookedThrough = 8;

  KeyId addSubkey(KeyId parent, const QString& name);
  RegValue* findValue(KeyId key, Node& node, const QString& name);
  RegKey assemble(KeyId id);

  std::vector<Node> nodes_;
  QHash<std::pair<KeyId, QString>, KeyId> subkeyIds_;
  QHash<std::pair<KeyId, QString>, std::size_t> valuePlaces_;
};

}  // namespace velmora::registry::detail
