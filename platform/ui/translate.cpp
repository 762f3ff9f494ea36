#include "platform/ui/translate.h"

namespace velmora::ui {

QString translate(const char* sourceText) { return QString::fromUtf8(sourceText); }

}  // namespace velmora::ui
