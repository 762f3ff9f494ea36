#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The body of a complaint's contact: a summary of the complaint, one line
// per entry, as the contact history shows it.
namespace velmora::contacts {

struct ComplaintSummary {
  QDate date;
  QString handler;  // the user name of MITARBEITER
  QString product;
  QStringList reasons;  // the copied texts of the reason links
  QString result;
  QString note;
};

QStringList BuildComplaintText(const ComplaintSummary& complaint);

}  // namespace velmora::contacts
