#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QDialog>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace velmora::db {
class Transaction;
}
namespace velmora::querybuilder {
class QueryBuilder;
}
namespace velmora::grid {
class GridModel;
class GridTableView;
}  // namespace velmora::grid

// The assistant "Telefonaktion Assistent": three pages, introduction (with
// the question whether addresses of other campaigns are taken over), work
// (progress, "Abbrechen") and result (addresses that could not be taken,
// the distribution on the users).
namespace velmora::contacts {

class TTelefonaktion;

// Where the assistant's queries come from: the builder with the list's
// selection freshly restored (null when there is none) and the transaction
// to run them on.
struct CampaignSelection {
  std::function<querybuilder::QueryBuilder*()> resetToSaved;
  db::Transaction* transaction = nullptr;
};

class Tqa_telefonaktion : public QDialog {
  Q_OBJECT

 public:
  // `table` is the list window's table; it must outlive the assistant.
  Tqa_telefonaktion(int AktionId, grid::MemTable& table, CampaignSelection selection, QWidget* parent = nullptr);
  ~Tqa_telefonaktion() override;

  // The other campaigns that hold addresses of the list (through the
  // selection, else from the table's rows); the question is shown when
  // there is one.
  int CountForeignCampaigns();
  void LoadDistribution();

  // Called after the campaign was made (tests and the owner may replace
  // it): refreshes the session's master data.
  void setAfterCampaignMade(std::function<void()> call) { afterMade_ = std::move(call); }
  // Called when the work starts, just before the table is emptied.
  void setBeforeTableEmptied(std::function<void()> call) { beforeEmptied_ = std::move(call); }

  // While the campaign is being made, Escape and the close box stop the
  // work like "Abbrechen"; the window closes from the last page.
  void reject() override;

  QStackedWidget* Pages = nullptr;
  QLabel* IntroText = nullptr;
  QFrame* QuestionPanel = nullptr;
  QRadioButton* Ja = nullptr;
  QRadioButton* Nein = nullptr;
  QPushButton* Button2 = nullptr;  // "Weiter"
  QPushButton* Button1 = nullptr;  // "Abbruch"
  QProgressBar* Progress = nullptr;
  QPushButton* Button4 = nullptr;  // "Abbrechen"
  QFrame* ErrorPanel = nullptr;
  QListWidget* FailureList = nullptr;
  QLabel* DistributionNote = nullptr;
  grid::GridTableView* DistributionGrid = nullptr;
  QPushButton* Button5 = nullptr;  // "Schließen"

 private:
  void buildIntroPage();
  void buildWorkPage();
  void buildResultPage();
  void Button2Click();
  void Button4Click();
  void WorkerProgress(bool& Continue);
  void WorkerDone();

  int aktionId_;
  grid::MemTable& table_;
  CampaignSelection selection_;
  std::function<void()> afterMade_;
  std::function<void()> beforeEmptied_;
  std::unique_ptr<TTelefonaktion> worker_;
  grid::GridModel* distributionModel_ = nullptr;
  bool continue_ = true;
  bool working_ = false;  // from the start of the worker until WorkerDone
};

}  // namespace velmora::contacts
