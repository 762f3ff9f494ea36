#pragma once

#include "contacts/fulltext/search_text_filler.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora::db {
class Transaction;
}

// The main window's page "Volltextsuche": searches the contact texts or the
// stored documents of all addresses (or of the current one) for the typed
// phrase and lists the hits; a click on a hit's address moves the card
// there, a click on its title opens the contact or the document.
namespace velmora::contacts {

class HtmlComboBox;

class HtmlListBox;
class SearchTextCache;
class vmFTSController;
class vmFTSKeyWordInterface;
class vmFTSViewData;

// What the page asks of the program around it.
struct FullTextPageServices {
  std::function<db::Transaction*()> transaction;  // the session's master-data transaction
  std::function<int()> maxResults;                // the option FTSMaxResults
  std::function<int()> currentAddressId;          // the card's address, -1 for none
  std::function<QStringList()> contactKinds;      // the kinds the users stored (sorted)
  // Moves the card to the address; false when not found, raises when the
  // data could not be opened.
  std::function<bool(int addressId)> locateAddress;
  std::function<void()> refresh;  // "Aktualisieren"
  // The contact form on the contact of the current address.
  std::function<void(int addressId, int kontaktId, const QString& entry)> editContact;
  // Writes the document to the Word document folder (the folder watch held
  // meanwhile), and opens the written file with its application.
  std::function<void(int docId)> extractDocument;
  std::function<void()> openExtractedDocument;
  // The quick-bar buttons during a search.
  std::function<void(bool enabled)> setDesktopButtonsEnabled;
  // The assistant: "Reading" at the start, the outcome at the end.
  std::function<void(const QStringList& gestures, const QString& message)> announce;
};

// The page's controls that the window already has.
struct FullTextPageControls {
  QWidget* page = nullptr;
  QLineEdit* fts_keywords = nullptr;
  QPushButton* fts_go = nullptr;
  QComboBox* ftsfiltertyp = nullptr;
  QComboBox* ftsfilter = nullptr;
  QLabel* fts_label1 = nullptr;
};

class FullTextPage : public QObject {
  Q_OBJECT

 public:
  FullTextPage(FullTextPageControls controls, FullTextPageServices services, QObject* owner = nullptr);
  ~FullTextPage() override;

  QComboBox* ftsselect = nullptr;
  HtmlListBox* HTMListBox1 = nullptr;
  HtmlComboBox* HTMLComboBox1 = nullptr;
  vmFTSController& controller() const { return *vmFTSController1; }
  vmFTSViewData& viewData() const { return *vmFTSViewData1; }

  // Reads the contact texts into the search's cache on a worker thread with
  // its own connection (the session's tenant), so that the first search
  // does not read every contact itself. The filled cache is taken over when
  // no search runs and it knows more rows than the page's own.
  void fillContactTextsInBackground();
  // Whether a filled cache was taken over.
  bool contactTextsFilled() const { return contactTextsFilled_; }
  SearchTextFiller* contactTextFiller() const { return filler_; }

 public Q_SLOTS:
  // The page became the current one: filter kinds and contact kinds.
  void pageShown();
  void fts_goClick();
  void ftsfiltertypChange();
  // Starts the search on a worker thread, or stops the running one.
  void ExecFTS();
  void HTMListBox1AnchorClick(const QString& anchor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The end of a background scan: the buttons, the failure or the outcome.
  void searchEnded();
  void prepareContactSearch();
  void prepareDocumentSearch();
  bool goToAddress(const QString& anchor, int addressId);
  void layOut();
  void adoptFilledTexts();

  FullTextPageControls controls_;
  FullTextPageServices services_;
  vmFTSController* vmFTSController1 = nullptr;
  vmFTSViewData* vmFTSViewData1 = nullptr;
  vmFTSKeyWordInterface* vmFTSKeyWordInterface1 = nullptr;
  std::unique_ptr<SearchTextCache> contactTexts_;
  std::unique_ptr<SearchTextCache> documentTexts_;
  QPointer<SearchTextFiller> filler_;
  bool contactTextsFilled_ = false;
  bool contactSearch_ = true;  // what the last search looked in
};

}  // namespace velmora::contacts
