#pragma once

#include "desk/telephony/persons_result.h"

class QTreeWidget;

namespace velmora::contacts {

// The item data role that holds a candidate's index in the persons result.
inline constexpr int kCandidateIndexRole = 0x0100;  // Qt::UserRole
// The item data role that holds the picture number of the candidate's kind:
// 0 company, 1 man, 2 woman.
inline constexpr int kCandidateImageRole = 0x0101;

// Clears the view and adds one item per candidate in order: its caption,
// the picture of its kind (0 company, 1 man, 2 woman) and its index in persons
// as item data. The view repaints once, after the last item.
void FillPersonListView(QTreeWidget* view, const desk::TPersonsResult& persons);

}  // namespace velmora::contacts
