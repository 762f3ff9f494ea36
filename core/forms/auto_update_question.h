#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The question at program start whether to look for software updates on the
// internet, titled with the product's maker ("Korrand AutoUpdate").
namespace velmora::core {

class TAutoUpdateQuestion : public QDialog {
  Q_OBJECT

 public:
  explicit TAutoUpdateQuestion(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Ja", the default button
  QPushButton* Button2 = nullptr;  // "Nein"

 public Q_SLOTS:
  // Fills the caption's "%s" with the branding's product name (the maker's
  // name "Korrand" when the branding leaves it open).
  void FormCreate();
  // Closes with the OK result.
  void Button1Click();
  // Closes with the Cancel result.
  void Button2Click();
};

// Shows the question modally; true when it was answered with "Ja".
bool AskAutoUpdateQuestion();

}  // namespace velmora::core
