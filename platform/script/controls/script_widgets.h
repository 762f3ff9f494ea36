#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextEdit>

// The controls scripts build dialogs from, as Qt widgets. Each is its own
// class so that scripts see it under its Pascal name (TForm, TButton, ...);
// behaviour the VCL has and Qt lacks lives here: a form's modal result and
// position, a button that closes its form, a panel's caption, a radio group
// made from its Items, a labelled edit, an image that stretches.
namespace velmora::script::controls {

class ScriptForm : public QDialog {
  Q_OBJECT

 public:
  enum Position {
    poDesigned = 0,
    poScreenCenter = 4,
    poDesktopCenter = 5,
    poMainFormCenter = 6,
    poOwnerFormCenter = 7
  };

  explicit ScriptForm(QWidget* parent = nullptr);
  int position = poDesigned;

  // ModalResult := value: a modal form closes with it.
  void setModalResult(int result);
  int modalResult() const { return modalResult_; }
  int showModal();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int modalResult_ = 0;
};

// TPanel: a frame that shows its caption in the middle.
class ScriptPanel : public QFrame {
  Q_OBJECT

 public:
  enum Bevel { bvNone = 0, bvLowered = 1, bvRaised = 2, bvSpace = 3 };
  explicit ScriptPanel(QWidget* parent = nullptr);

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);
  int bevelOuter() const { return bevelOuter_; }
  void setBevelOuter(int bevel);
  Qt::Alignment alignment = Qt::AlignCenter;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  int bevelOuter_ = bvRaised;
};

class ScriptLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ScriptLabel(QWidget* parent = nullptr) : QLabel(parent) {}
  bool autoSize = true;
  // Sets the caption and, with AutoSize, fits the size to it.
  void setCaption(const QString& caption);
};

// TButton: OnClick first, then a ModalResult other than 0 closes the form.
class ScriptButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ScriptButton(QWidget* parent = nullptr);
  int modalResult = 0;
  bool cancel = false;

 private:
  void clickedByUser();
};

class ScriptEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit ScriptEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
};

class ScriptMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ScriptMemo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
};

class ScriptRichEdit : public QTextEdit {
  Q_OBJECT

 public:
  explicit ScriptRichEdit(QWidget* parent = nullptr) : QTextEdit(parent) {}
};

class ScriptCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit ScriptCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
};

class ScriptRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  explicit ScriptRadioButton(QWidget* parent = nullptr) : QRadioButton(parent) {}
};

class ScriptGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit ScriptGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
};

// TRadioGroup: one radio button per line of Items, in Columns columns;
// OnClick when the user picks another one.
class ScriptRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit ScriptRadioGroup(QWidget* parent = nullptr);

  const QStringList& items() const { return items_; }
  void setItems(const QStringList& items);
  int itemIndex() const;
  void setItemIndex(int index);
  int columns() const { return columns_; }
  void setColumns(int columns);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void arrange();
  QStringList items_;
  int columns_ = 1;
  QList<QRadioButton*> buttons_;
};

class ScriptListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit ScriptListBox(QWidget* parent = nullptr) : QListWidget(parent) {}
};

class ScriptComboBox : public QComboBox {
  Q_OBJECT

 public:
  enum Style { csDropDown = 0, csSimple = 1, csDropDownList = 2 };
  explicit ScriptComboBox(QWidget* parent = nullptr);
  int comboStyle() const { return isEditable() ? csDropDown : csDropDownList; }
  void setComboStyle(int style);
};

// TImage: a picture, shown as it is, centred or stretched.
class ScriptImage : public QLabel {
  Q_OBJECT

 public:
  explicit ScriptImage(QWidget* parent = nullptr);
  // Raises ScriptError when the file is no picture.
  void loadFromFile(const QString& path);
  const QPixmap& picture() const { return picture_; }
  bool stretch() const { return hasScaledContents(); }
  void setStretch(bool on) { setScaledContents(on); }
  bool center() const { return alignment() & Qt::AlignCenter; }
  void setCenter(bool on) { setAlignment(on ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop); }
  bool autoSize = false;

 private:
  QPixmap picture_;
};

// TLabeledEdit: an edit with its label above, below, left or right of it.
class ScriptLabeledEdit : public QWidget {
  Q_OBJECT

 public:
  enum LabelPosition { lpAbove = 0, lpBelow = 1, lpLeft = 2, lpRight = 3 };
  explicit ScriptLabeledEdit(QWidget* parent = nullptr);

  ScriptLabel* label() const { return label_; }
  QLineEdit* edit() const { return edit_; }
  int labelPosition() const { return labelPosition_; }
  void setLabelPosition(int position);
  int labelSpacing() const { return labelSpacing_; }
  void setLabelSpacing(int spacing);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange();
  ScriptLabel* label_ = nullptr;
  QLineEdit* edit_ = nullptr;
  int labelPosition_ = lpAbove;
  int labelSpacing_ = 3;
};

// TWebBrowser: shows local HTML pages and files; an address on the web is
// shown as a link that opens in the desktop's browser (no web engine is
// part of the program).
class ScriptWebBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  explicit ScriptWebBrowser(QWidget* parent = nullptr);
  void navigate(const QString& url);
  const QString& locationUrl() const { return location_; }

 private:
  QString location_;
};

}  // namespace velmora::script::controls
