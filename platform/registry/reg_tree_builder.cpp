#include "platform/registry/reg_tree_builder.h"

#include <algorithm>

namespace velmora::registry::detail {

RegTreeBuilder::RegTreeBuilder() { nodes_.emplace_back(); }

// A file written by the store names the subkeys of a key in sorted order:
// while they come so, a new name sorts after the last one and no index is
// needed. The first name out of order gives the key an index of its subkeys.
RegTreeBuilder::KeyId RegTreeBuilder::subkey(KeyId parent, const QString& name) {
  Node& node = nodes_[parent];
  if (!node.subkeysIndexed) {
    if (node.subkeys.empty()) return addSubkey(parent, name);
    const int order = compareNames(name, nodes_[node.subkeys.back()].name);
    if (order > 0) return addSubkey(parent, name);
    if (order == 0) return node.subkeys.back();
    const auto sortsBefore = [this](KeyId id, const QString& n) { return compareNames(nodes_[id].name, n) < 0; };
    const auto place = std::lower_bound(node.subkeys.begin(), node.subkeys.end(), name, sortsBefore);
    if (sameName(nodes_[*place].name, name)) return *place;
    for (const KeyId id : node.subkeys) subkeyIds_.insert(std::pair(parent, nodes_[id].name.toCaseFolded()), id);
    node.subkeysIndexed = true;
  }
  std::pair<KeyId, QString> lookup(parent, name.toCaseFolded());
  const auto found = subkeyIds_.constFind(lookup);
  if (found != subkeyIds_.cend()) return found.value();
  subkeyIds_.insert(std::move(lookup), nodes_.size());
  return addSubkey(parent, name);
}

RegTreeBuilder::KeyId RegTreeBuilder::addSubkey(KeyId parent, const QString& name) {
  const KeyId id = nodes_.size();
  nodes_.push_back(Node{name, {}, {}, false, false});
  nodes_[parent].subkeys.push_back(id);
  return id;
}

void RegTreeBuilder::setValue(KeyId key, const RegValue& value) {
  Node& node = nodes_[key];
  RegValue* existing = findValue(key, node, value.name);
  if (existing == nullptr) {
    node.values.push_back(value);
    if (node.valuesIndexed) valuePlaces_.insert(std::pair(key, value.name.toCaseFolded()), node.values.size() - 1);
    return;
  }
  const QString spelling = existing->name;
  *existing = value;
  existing->name = spelling;
}

// Most keys hold a few values, which are looked through; a key that grows
// more gets an index.
RegValue* RegTreeBuilder::findValue(KeyId key, Node& node, const QString& name) {
  if (!node.valuesIndexed) {
    for (RegValue& value : node.values) {
      if (sameName(value.name, name)) return &value;
    }
    if (node.values.size() < kValuesLookedThrough) return nullptr;
    for (std::size_t i = 0; i < node.values.size(); ++i) {
      valuePlaces_.insert(std::pair(key, node.values[i].name.toCaseFolded()), i);
    }
    node.valuesIndexed = true;
    return nullptr;
  }
  const auto found = valuePlaces_.constFind(std::pair(key, name.toCaseFolded()));
  return found != valuePlaces_.cend() ? &node.values[found.value()] : nullptr;
}

RegKey RegTreeBuilder::take() {
  RegKey root = assemble(kRoot);
  *this = RegTreeBuilder();
  return root;
}

// Depth-first; the depth is bounded by the deepest nesting a hive may hold.
RegKey RegTreeBuilder::assemble(KeyId id) {
  Node& node = nodes_[id];
  std::vector<KeyId> order = std::move(node.subkeys);
  if (node.subkeysIndexed) {
    std::sort(order.begin(), order.end(),
              [this](KeyId a, KeyId b) { return compareNames(nodes_[a].name, nodes_[b].name) < 0; });
  }

  RegKey key{std::move(node.name), {}, std::move(node.values)};
  key.subkeys.reserve(order.size());
  for (const KeyId child : order) key.subkeys.push_back(assemble(child));
  countTreeSteps(order.size());
  return key;
}

}  // namespace velmora::registry::detail
