#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

// Turns the phrase typed into the edit into the controller's keywords: the
// mode box offers the modes for the phrase ("und", "oder", "als Wort", ...),
// and each choice sets the keywords and the view's "all keywords" rule and
// asks for a search (DoSearchEvent). Enter in the edit parses and searches.
namespace velmora::contacts {

class HtmlComboBox;
class vmFTSController;
class vmFTSViewData;

class vmFTSKeyWordInterface : public QObject {
  Q_OBJECT

 public:
  explicit vmFTSKeyWordInterface(QObject* owner = nullptr);

  QPointer<QLineEdit> EditTextControl;
  QPointer<vmFTSViewData> FTSViewData;
  QPointer<vmFTSController> FTSController;
  QPointer<HtmlComboBox> HTMLOutputCombo;
  bool UseVisualEffect = false;
  QString ToParse;
  int Offset = 2;
  int wordCount() const { return wordCount_; }

  // Takes over the edit's Enter and the mode box's choices; hides the box.
  void ConnectControls();
  // Parses the edit's phrase, fills the mode box, selects and applies its
  // first mode (without a search).
  void ParseKeywords();
  // Keywords and rule of the mode box's current item.
  void ApplyMode();

 Q_SIGNALS:
  void DoSearchEvent();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void slideDown();
  int wordCount_ = 1;
};

}  // namespace velmora::contacts
