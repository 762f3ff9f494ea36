#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The quick searches of the desktop: picking a company address or a contact
// person by typing ("Adresse suchen"), and picking an attribute (a data field
// without group) to add a value of it to the current address.
namespace velmora::desk {

// The hit of the quick address search; the caller owns it.
struct TQuickSearchResult {
  QString Text;       // the display name of the hit
  int AdressId = -1;  // ADRESS_ID
  int ApId = -1;      // AP_ID of a person hit, -1 for a company hit
};

// Runs the quick address search modally over the session's transaction,
// searching once for Text (an empty text shows the full company list). The
// hit on "Weiter", nullptr on "Zurück" or without a session.
std::unique_ptr<TQuickSearchResult> QuickSearchAddress(const QString& Text, QWidget* parent = nullptr);

// Runs the attribute quick search modally: the EIGENSCHAFT_ID of the focused
// row on "Hinzufügen...", -1 on "Abbruch", without a focused row or without
// a session.
int AttributeQuickSearch(QWidget* parent = nullptr);

// The main window's entry of a new value of an attribute for the current
// address; registered by the data-field part of the main window while it
// lives (nullptr unregisters).
void setNewAttributeValueEntry(std::function<void(int EigenschaftId)> entry);

// Runs AttributeQuickSearch and opens the registered entry for the chosen
// attribute. Without a registered entry it says so and does nothing.
void AddAttributeFromQuickSearch(QWidget* parent = nullptr);

}  // namespace velmora::desk
