/*
 * Couples a line edit and a combo box to the search controller and the view data. Enter runs
 * ParseKeywords, which counts the words, refills the box and ends in ApplyMode; picking an item
 * runs ApplyMode alone, so the captions and wordCount_ stay those of the last parse while the
 * phrase is read afresh. Both paths then emit DoSearchEvent. The edit and the box must be set
 * before ConnectControls, which skips a null one.
 */
#include "contacts/fulltext/vm_fts_keyword_interface.h"

#include "contacts/fulltext/fts_keyword_modes.h"
#include "contacts/fulltext/html_list_controls.h"
#include "contacts/fulltext/vm_fts_controller.h"
#include "contacts/fulltext/vm_fts_view_data.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QThread>

namespace velmora::contacts {

vmFTSKeyWordInterface::vmFTSKeyWordInterface(QObject* owner) : QObject(owner) {}

void vmFTSKeyWordInterface::ConnectControls() {
  if (EditTextControl) EditTextControl->installEventFilter(this);
  if (!HTMLOutputCombo) return;
  connect(HTMLOutputCombo, &QComboBox::activated, this, [this] {
    ApplyMode();
    Q_EMIT DoSearchEvent();
  });
  HTMLOutputCombo->hide();
}

bool vmFTSKeyWordInterface::eventFilter(QObject* watched, QEvent* event) {
  // The type first: while the edit is being freed its events still pass
  // here, and the edit's pointer must not be looked at then.
  if (event->type() == QEvent::KeyPress && watched == EditTextControl) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Without the box, the controller or the view data, Enter is not consumed and goes on to the
    // edit.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && HTMLOutputCombo && FTSController && FTSViewData) {
      ParseKeywords();
      Q_EMIT DoSearchEvent();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void vmFTSKeyWordInterface::ParseKeywords() {
  ToParse = EditTextControl ? EditTextControl->text() : ToParse;
  wordCount_ = fts::phraseWordCount(ToParse);
  ToParse = fts::trimmedPhrase(ToParse);
  if (HTMLOutputCombo) {
    // The blocker lives until the slide has ended, so a choice made while slideDown processes
    // events starts no search of its own.
    const QSignalBlocker quiet(HTMLOutputCombo);
    HTMLOutputCombo->clear();
    for (const QString& caption : fts::modeCaptions(ToParse, wordCount_)) HTMLOutputCombo->addHtmlItem(caption);
    HTMLOutputCombo->setCurrentIndex(0);
    HTMLOutputCombo->show();
    if (UseVisualEffect && EditTextControl) slideDown();
  }
  ApplyMode();
}

// The mode box slides out below the edit, one pixel a step.
void vmFTSKeyWordInterface::slideDown() {
  const QRect edit = EditTextControl->geometry();
  HTMLOutputCombo->setGeometry(edit.left(), edit.top(), edit.width(), HTMLOutputCombo->height());
  // With an edit 20 pixels high and Offset 2 the box takes 22 steps from the edit's top, which
  // leaves a gap of 2 pixels below it.
  for (int step = 0; step < edit.height() + Offset; ++step) {
    HTMLOutputCombo->move(HTMLOutputCombo->x(), HTMLOutputCombo->y() + 1);
    QThread::msleep(1);
    QCoreApplication::processEvents();
  }
}

void vmFTSKeyWordInterface::ApplyMode() {
  if (EditTextControl) ToParse = fts::trimmedPhrase(EditTextControl->text());
  const int item = HTMLOutputCombo ? HTMLOutputCombo->currentIndex() : 0;
  const fts::KeywordMode mode = fts::keywordMode(ToParse, wordCount_, item);
  if (FTSController) FTSController->setKeywords(mode.keywords);
  // A mode without a value here leaves the view's present rule alone.
  if (FTSViewData && mode.onlyAllKeywords) FTSViewData->OnlyAllKeywords = *mode.onlyAllKeywords;
}

}  // namespace velmora::contacts
