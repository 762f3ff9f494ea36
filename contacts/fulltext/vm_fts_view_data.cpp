/*
 * Rebuilds an HTML list whenever the attached controller signals OnEndSearch. SetFTSController
 * makes that connection and gives the controller its hit tags; ShowResults empties the list and
 * adds what resultItem returns for each record, leaving out empty strings. The rule
 * OnlyAllKeywords is read when the results are shown, so a change takes effect at the next
 * ShowResults.
 */
#include "contacts/fulltext/vm_fts_view_data.h"

#include "contacts/fulltext/html_list_controls.h"
#include "contacts/fulltext/vm_fts_controller.h"
#include "core/log/velmconsole.h"

#include <stdexcept>

namespace velmora::contacts {

vmFTSViewData::vmFTSViewData(QObject* owner) : QObject(owner) {}

vmFTSController* vmFTSViewData::FTSController() const { return controller_; }

void vmFTSViewData::SetFTSController(vmFTSController* controller) {
  // Without this a replaced controller would go on refreshing the list, and setting the same one
  // twice would show its results twice per scan.
  if (controller_) disconnect(controller_, nullptr, this, nullptr);
  controller_ = controller;
  if (!controller) return;
  // The end of a scan is announced from its clean-up: a failure to show
  // must not escape into it.
  connect(controller, &vmFTSController::OnEndSearch, this, [this] {
    try {
      ShowResults();
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("vmFTSViewData.ShowResults"));
    }
  });
  controller->StartTag = QStringLiteral("<b><u>");
  controller->EndTag = QStringLiteral("</b></u>");
}

QString vmFTSViewData::resultItem(int index, const vmFTSRecordResult& record, int keywordCount, bool onlyAllKeywords) {
  QStringList pieces;
  for (int i = 0; i < record.Keywords.Count(); ++i) pieces << record.Keywords.GetItem(i).TextPiece;
  const QString excerpts = pieces.join(QStringLiteral("<br>"));
  if (excerpts.isEmpty()) return {};
  // Compares counts, not words: with 3 keywords a record holding 2 entries is dropped.
  if (onlyAllKeywords && record.Keywords.Count() != keywordCount) return {};
  const QString lineBreak = QStringLiteral("<br>");
  // Index 4 and ID2 17 give the links "R4" and "A17".
  return QStringLiteral("<br>") + QStringLiteral("<font size=\"10\"><a ref=\"R") + QString::number(index) +
         QStringLiteral("\">") + record.Info.toHtmlEscaped() + QStringLiteral("</a></font>") + lineBreak +
         QStringLiteral("...") + excerpts + QStringLiteral("...") + lineBreak +
         QStringLiteral("<font size=\"7\"><a ref=\"A") + QString::number(record.ID2) + QStringLiteral("\">") +
         record.Info1.toHtmlEscaped() + QLatin1Char(' ') + record.Info2.toHtmlEscaped() +
         QStringLiteral("</a></font>") + QStringLiteral("<br><br>");
}

void vmFTSViewData::ShowResults() {
  // Both checks come before Clear(), so a failed call leaves the old items in place.
  if (!HTMLOutput) throw std::runtime_error("No HTML output set!");
  if (!controller_) throw std::runtime_error("No FTSController set!");
  HTMLOutput->Clear();
  const vmFTSRecordList& results = controller_->RecordResults();
  const int keywordCount = static_cast<int>(controller_->Keywords().size());
  for (int i = 0; i < results.Count(); ++i) {
    // The index counts skipped records too: if record 1 is left out, the items link R0 and R2 and
    // still match the controller's results.
    const QString item = resultItem(i, results.GetItem(i), keywordCount, OnlyAllKeywords);
    if (!item.isEmpty()) HTMLOutput->AddItem(item);
  }
}

}  // namespace velmora::contacts
