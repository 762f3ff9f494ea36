#pragma once

class QWidget;

// The folder editor in the running program, over the hierarchy service of
// the session ("HRY").
namespace velmora::desk {

// Shows "Briefvorlage organisieren" modally (parent: the active window when
// none is given).
void ShowTemplateFolders(QWidget* Parent = nullptr);

}  // namespace velmora::desk
