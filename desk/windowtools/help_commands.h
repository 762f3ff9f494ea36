#pragma once

class QWidget;

// The main window's help and web commands: the help pages of the contexts
// 1000 and 5003, the quick-start page, the debug log and the two web
// addresses of the branding.
namespace velmora::desk {

inline constexpr int kHelpContentsContext = 1000;  // "Hilfe" › "Hilfe"
inline constexpr int kQuickBarHelpContext = 5003;  // the quick bar's "Hilfe"

void ShowHelpContents();
void ShowQuickBarHelp();
// The page named by branding text 3; nothing without the help.
void ShowQuickStart();
// The debug log "C:\verudevur.log" with the desktop's default application.
bool OpenDebugLog(QWidget* form);
// The web addresses of branding texts 13 and 14.
bool OpenProductHomepage(QWidget* form);
bool OpenMakerWebsite(QWidget* form);

}  // namespace velmora::desk
