#pragma once

#include <QString>

// The assistant's texts as the user reads them.
namespace velmora::contacts::campaign_texts {

QString caption();
QString title();
QString introduction();
QString question();
QString working();
QString failures();
QString made();
QString distribution();

}  // namespace velmora::contacts::campaign_texts
