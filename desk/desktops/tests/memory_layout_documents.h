#pragma once

#include "desk/desktops/layout_documents.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

// Layout documents kept in memory for tests, registered while the object
// lives: the rows as the document store would hold them (kind, owner key,
// name, content), in the order added. `refuseWrites` makes adds and
// updates fail as a database error would.
namespace velmora::desk::testing {

class MemoryLayoutDocuments {
 public:
  struct Row {
    int id2;
    int id3;
    QString descr;
    QByteArray content;
  };

  MemoryLayoutDocuments() {
    LayoutDocumentStore store;
    store.fetch = [this](const LayoutKey& key, const QString& file) {
      const Row* row = find(key);
      QFile out(file);
      return row != nullptr && out.open(QIODevice::WriteOnly) && out.write(row->content) == row->content.size();
    };
    store.exists = [this](const LayoutKey& key) { return find(key) != nullptr; };
    store.add = [this](const LayoutKey& key, const QString& file) {
      QFile in(file);
      if (refuseWrites || !in.open(QIODevice::ReadOnly)) return false;
      rows.push_back({key.mode == -1 ? -1 : -2, -key.userId, key.name, in.readAll()});
      return true;
    };
    store.update = [this](const LayoutKey& key, const QString& file) {
      Row* row = find(key);
      QFile in(file);
      if (refuseWrites || row == nullptr || !in.open(QIODevice::ReadOnly)) return false;
      row->content = in.readAll();
      return true;
    };
    store.remove = [this](const LayoutKey& key) {
      for (auto it = rows.begin(); it != rows.end(); ++it)
        if (&*it == find(key)) {
          rows.erase(it);
          return true;
        }
      return false;
    };
    store.names = [this](int userId, bool sharedOnly) {
      QStringList names;
      for (const Row& row : rows)
        if (row.id2 == -1 || (!sharedOnly && row.id3 == -userId)) names.append(row.descr);
      return names;
    };
    setLayoutDocumentStore(std::move(store));
  }
  ~MemoryLayoutDocuments() { setLayoutDocumentStore({}); }
  MemoryLayoutDocuments(const MemoryLayoutDocuments&) = delete;
  MemoryLayoutDocuments& operator=(const MemoryLayoutDocuments&) = delete;

  // A shared layout's row (whoever stored it), or a user's own.
  Row* find(const LayoutKey& key) {
    Row* found = nullptr;
    for (Row& row : rows)
      if (row.descr == key.name && (key.mode == -1 ? row.id2 == -1 : row.id2 == -2 && row.id3 == -key.userId))
        found = &row;
    return found;
  }

  std::vector<Row> rows;
  bool refuseWrites = false;
};

}  // namespace velmora::desk::testing
