#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// Writes the records of the controller's last scan into an HTML list: a
// title line linking "R" + the record's index, the excerpts, and the address
// line linking "A" + ID2. With OnlyAllKeywords a record is listed only when
// it holds every keyword.
namespace velmora::contacts {

class HtmlListBox;
class vmFTSController;
struct vmFTSRecordResult;

class vmFTSViewData : public QObject {
  Q_OBJECT

 public:
  explicit vmFTSViewData(QObject* owner = nullptr);

  vmFTSController* FTSController() const;
  // Shows the results after each scan and marks hits "<b><u>" ... "</b></u>".
  void SetFTSController(vmFTSController* controller);

  QPointer<HtmlListBox> HTMLOutput;
  bool OnlyAllKeywords = false;

  // The list item of record `index`, empty when the record is not listed.
  static QString resultItem(int index, const vmFTSRecordResult& record, int keywordCount, bool onlyAllKeywords);

 public Q_SLOTS:
  // Raises "No HTML output set!" and "No FTSController set!".
  void ShowResults();

 private:
  QPointer<vmFTSController> controller_;
};

}  // namespace velmora::contacts
