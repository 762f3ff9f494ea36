#pragma once

#include <QString>

#include <vector>

// The results of one full-text scan: one record per row with hits, one
// keyword hit per keyword found in that row.
namespace velmora::contacts {

struct vmFTSKeywordResult {
  int Position = 0;         // 1-based position in the window of the hit
  qint64 FilePosition = 0;  // 1-based position in the whole text
  QString KeyWord;
  QString TextPiece;  // the excerpt, HTML with the hit between the tags
};

class vmFTSKeywordList {
 public:
  vmFTSKeywordResult& Add() { return items_.emplace_back(); }
  const vmFTSKeywordResult& GetItem(int index) const { return items_.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }

 private:
  std::vector<vmFTSKeywordResult> items_;
};

struct vmFTSRecordResult {
  int ID1 = 0;
  int ID2 = 0;
  vmFTSKeywordList Keywords;
  QString Info;
  QString Info1;
  QString Info2;
};

class vmFTSRecordList {
 public:
  vmFTSRecordResult& Add() { return items_.emplace_back(); }
  const vmFTSRecordResult& GetItem(int index) const { return items_.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }

 private:
  std::vector<vmFTSRecordResult> items_;
};

// The results as text, one line per record and one per hit (ids, infos,
// positions, excerpt): for comparing two scans and for logs.
QString describeResults(const vmFTSRecordList& results);

}  // namespace velmora::contacts
