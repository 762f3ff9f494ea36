/*
 * Collects the input for one relationship: a partner found by the quick address search, a type and
 * a reverse type. The choice lives in partner_ and in the two type lists; SetupTexts turns both
 * into the sentences and pictures, so search and setPartner call it after replacing partner_, and
 * the lists call it through their change signal. Button7Click accepts only after its checks,
 * Button6Click rejects, and the caller reads the partner and the types from the dialog.
 */
#include "desk/relationships/qv_relationships.h"

#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "database/strings/direct_mru.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/relationships/relationship_pictures.h"
#include "platform/ui/translate.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

// The Strings list (OBJECT 58) of the relationship types.
constexpr int kRelationshipTypes = 3;

QString text(const char* source) { return ui::translate(source); }

template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLabel* wrapping(QLabel* label) {
  label->setWordWrap(true);
  return label;
}

QLabel* picture(RelationshipPicture kind, const char* name) {
  auto* label = named(new QLabel, name);
  label->setPixmap(relationshipPicture(kind));
  return label;
}

// A key that adds text (not a control key, not a shortcut).
bool addsText(const QKeyEvent& key) {
  // Shift is not tested, so a capital letter still starts a search, while Ctrl+C stays a shortcut.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString typed = key.text();
  // Arrow keys give an empty text, which must be ruled out before at(0); Backspace, Enter and
  // Escape give control characters, which isPrint turns down.
  return !typed.isEmpty() && typed.at(0).isPrint();
}

}  // namespace

Tqv_relationships::Tqv_relationships(const QString& addressName, int addressKind, QWidget* parent)
    : QDialog(parent), adressName_(addressName), adressKind_(addressKind) {
  setObjectName(QStringLiteral("qv_relationships"));
  setWindowTitle(text("Beziehungen"));
  quickSearch = [this](const QString& search) { return QuickSearchAddress(search, this); };
  showBubble = [](QWidget* at, const QString& title, const QString& message) {
    // The bubble is placed in screen coordinates: a control whose corner is at 200, 100 on the
    // screen gets it at 210, 103.
    const QPoint corner = at->mapToGlobal(QPoint(0, 0));
    ShowBubbleAtPoint(corner.x() + 10, corner.y() + 3, title, message);
  };
  // The session is looked up on each call of this function, not once here; without a session the
  // answer is a null transaction.
  strings_.setTransactionSource([] {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    return session ? session->IBOTransaction() : nullptr;
  });
  // A std::exception from here is logged and goes no further, so the dialog still gets
  // constructed, possibly with a list that was not filled.
  try {
    buildLayout();
    SetupTexts();
    // The lists are filled after buildLayout because a changed current text calls SetupTexts,
    // which writes to labels that are created after the lists.
    relship->RefreshItems();
    relshipreturn->RefreshItems();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqv_relationships.FormCreate"));
  }
}

Tqv_relationships::~Tqv_relationships() = default;

void Tqv_relationships::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  img_company = picture(RelationshipPicture::Company, "img_company");
  img_person = picture(RelationshipPicture::Person, "img_person");
  img_address = picture(RelationshipPicture::Address, "img_address");
  img_contact = picture(RelationshipPicture::ContactPerson, "img_contact");
  head->addWidget(img_company);
  head->addWidget(img_person);
  head->addStretch();
  head->addWidget(img_address);
  head->addWidget(img_contact);
  layout->addLayout(head);

  text1 = wrapping(named(new QLabel, "text1"));
  layout->addWidget(text1);
  auto* partnerRow = new QHBoxLayout;
  auto* partnerLabel = named(new QLabel(text("Firma oder Person")), "Label1");
  AdressName = named(new QLineEdit, "AdressName");
  // Its text is the chosen partner's name: what the user types goes to the
  // quick address search.
  AdressName->setReadOnly(true);
  // Key presses reach eventFilter before the line edit, which ignores typed text because it is
  // read-only.
  AdressName->installEventFilter(this);
  QAction* searchButton =
      AdressName->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  searchButton->setObjectName(QStringLiteral("AdressNameButton"));
  connect(searchButton, &QAction::triggered, this, &Tqv_relationships::AdressNamePropertiesButtonClick);
  partnerLabel->setBuddy(AdressName);
  partnerRow->addWidget(partnerLabel);
  partnerRow->addWidget(AdressName, 1);
  layout->addLayout(partnerRow);

  auto typeList = [this](const char* name) {
    auto* list = named(new database::tvelmDirectMRU, name);
    list->StringData = &strings_;
    list->ObjectID = kRelationshipTypes;
    list->Caption = text("Beziehungstypen bearbeiten");
    list->Prompt = text("Bitte gebe einen neuen Beziehungstyp ein:");
    // Only entries of the list: the button edits the list itself.
    list->lineEdit()->setReadOnly(true);
    list->setMinimumWidth(180);
    // SetupTexts takes no argument, so the new text is dropped here and both lists are read again
    // there.
    connect(list, &QComboBox::currentTextChanged, this, &Tqv_relationships::SetupTexts);
    return list;
  };
  relship = typeList("relship");
  relshipreturn = typeList("relshipreturn");
  // Both lists show the same strings, and each gets to know the other, so the links can only be
  // set once both exist.
  relship->LinkedDirectMRU = relshipreturn;
  relshipreturn->LinkedDirectMRU = relship;

  // Lays out one direction of the relationship: the question on its own line, below it a row with
  // the start of the sentence, the type list and the closing name.
  auto sentence = [layout](QLabel* question, QLabel* lead, QWidget* type, QLabel* tail) {
    layout->addWidget(question);
    auto* row = new QHBoxLayout;
    row->addWidget(lead);
    row->addWidget(type);
    row->addWidget(tail);
    row->addStretch();
    layout->addLayout(row);
  };
  text2 = wrapping(named(new QLabel, "text2"));
  text3 = named(new QLabel, "text3");
  text4 = named(new QLabel, "text4");
  text9 = wrapping(named(new QLabel, "text9"));
  text10 = named(new QLabel, "text10");
  text11 = named(new QLabel, "text11");
  sentence(text2, text3, relship, text4);
  sentence(text9, text10, relshipreturn, text11);

  layout->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Button6 = named(new QPushButton(text("Zurück")), "Button6");
  Button7 = named(new QPushButton(text("Weiter")), "Button7");
  // Enter in the dialog presses this button and so runs the checks of Button7Click.
  Button7->setDefault(true);
  buttons->addWidget(Button6);
  buttons->addWidget(Button7);
  layout->addLayout(buttons);
  connect(Button6, &QPushButton::clicked, this, &Tqv_relationships::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &Tqv_relationships::Button7Click);
  resize(520, 360);
}

void Tqv_relationships::setPartner(const TQuickSearchResult& Partner) {
  partner_ = Partner;
  SetupTexts();
}

// Writing the edit text works although the line edits are read-only for the user. The final
// SetupTexts also covers the case where neither text changes and no signal comes.
void Tqv_relationships::setTypes(const QString& Relship, const QString& RelshipReturn) {
  relship->setEditText(Relship);
  relshipreturn->setEditText(RelshipReturn);
  SetupTexts();
}

// Trimmed, so a type made only of blanks counts as missing in the sentences and in the check.
QString Tqv_relationships::relshipText() const { return relship->currentText().trimmed(); }
QString Tqv_relationships::relshipReturnText() const { return relshipreturn->currentText().trimmed(); }

// Id 0 is a valid partner. The text is read from the control, so this is right only after
// SetupTexts has copied partner_ there; a partner with an id but an empty text does not count.
bool Tqv_relationships::hasPartner() const { return partner_.AdressId >= 0 && !AdressName->text().isEmpty(); }

void Tqv_relationships::SetupTexts() {
  // Without the layout there is nothing to write to. The test covers text1 alone, so no call may
  // come while buildLayout is still creating the rest.
  if (text1 == nullptr) return;
  const bool chosen = partner_.AdressId >= 0;
  AdressName->setText(chosen ? partner_.Text : QString());
  const QString partnerName =
      chosen && !partner_.Text.isEmpty() ? partner_.Text : text("<..Adresse oder Person wählen..>");
  auto typeOr = [](const QString& type) { return type.isEmpty() ? text("<..Beziehungstyp wählen..>") : type; };
  text1->setText(text("Geben Sie eine Adresse oder Person an, die Sie mit der Adresse %1 verknüpfen wollen. Geben "
                      "Sie Text in das Feld \"Firma oder Person\" ein, öffnet sich automatisch die Adressuche.")
                     .arg(adressName_));
  // Both names are filled in by one arg call, so a name that itself contains "%2" is left as it
  // is.
  text2->setText(text("In welcher Beziehung steht %1 zu %2?").arg(adressName_, partnerName));
  // With partner "Meier", type "Kunde" and address "Nord AG" this reads "Meier ist Kunde von", and
  // text4 ends it with "Nord AG". relship is thus what the partner is to the current address,
  // relshipreturn the other way round.
  text3->setText(text("%1 ist %2 von").arg(partnerName, typeOr(relshipText())));
  text4->setText(adressName_);
  text9->setText(text("In welcher Beziehung steht %1 zu %2?").arg(partnerName, adressName_));
  text10->setText(text("%1 ist %2 von").arg(adressName_, typeOr(relshipReturnText())));
  text11->setText(partnerName);
  // Kind 0 shows the company picture; every other value shows the person.
  const bool company = adressKind_ == 0;
  img_company->setVisible(company);
  img_person->setVisible(!company);
  // An ApId from 0 up marks a contact person within the address, so ApId 12 shows img_contact.
  const bool wholeAddress = partner_.ApId < 0;
  img_address->setVisible(wholeAddress);
  img_contact->setVisible(!wholeAddress);
}

// The result replaces the partner in either case: when the search returns null, or quickSearch is
// empty, partner_ goes back to a default result and the earlier choice is gone.
void Tqv_relationships::search(const QString& searchText) {
  std::unique_ptr<TQuickSearchResult> hit = quickSearch ? quickSearch(searchText) : nullptr;
  partner_ = hit ? *hit : TQuickSearchResult();
  SetupTexts();
}

void Tqv_relationships::AdressNamePropertiesButtonClick() { search(AdressName->text()); }

bool Tqv_relationships::eventFilter(QObject* watched, QEvent* event) {
  if (watched == AdressName && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (addsText(key)) {
      // The field does not take the key itself, so it is appended here: "Meie" and a typed "r"
      // search for "Meier". Returning true ends the handling of the key; keys that add no text go
      // on to the base class.
      search(AdressName->text() + key.text());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Tqv_relationships::Button7Click() {
  // The checks run in order and stop at the first failure, so one bubble shows at a time and the
  // dialog stays open.
  if (!hasPartner()) {
    showBubble(AdressName, text("Adresse oder Person eingeben."),
               text("Bitte gebe einen Beziehungspartner an. Klicke dazu auf [...]."));
    return;
  }
  // Only relship is required; relshipReturnText may be empty when the dialog is accepted.
  if (relshipText().isEmpty()) {
    showBubble(relship, text("Beziehungstyp eingeben."),
               text("Bitte gebe einen Beziehungstyp an, der die Beziehung näher beschreibt."));
    return;
  }
  accept();
}

void Tqv_relationships::Button6Click() { reject(); }

}  // namespace velmora::desk
