#pragma once

#include <QString>

namespace velmora::contacts {

// The follow-up action chosen last in a contact's process menu.
struct TProcessAction {
  int ActionID = -1;
  int TemplateId = -1;  // VORLAGE_ID of a message action
  int ApId = -1;        // contact person of a message action
  int Reserved = -1;
  QString Caption;
};

// The action ids.
namespace processaction {
inline constexpr int NewAppointment = 1;
inline constexpr int NewRelation = 2;
inline constexpr int NewSales = 3;
inline constexpr int NewCompliant = 4;
inline constexpr int Done = 5;
inline constexpr int NewItem = 6;
inline constexpr int CreditInfo = 7;
inline constexpr int NotReached = 8;
inline constexpr int SendMessage = 9;
inline constexpr int SendUserDefnMessage = 10;
inline constexpr int EditForecasts = 11;
}  // namespace processaction

}  // namespace velmora::contacts
