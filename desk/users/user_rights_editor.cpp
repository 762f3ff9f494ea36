/*
 * Keeps one editor function for the whole process; registering replaces it, and callers reach it
 * only through the functions here.
 */
#include "desk/users/user_rights_editor.h"

#include <utility>

namespace velmora::desk {

namespace {

// Created on first use, so registering works even during the start of other static objects.
std::function<bool(int, const QString&)>& registeredEditor() {
  static std::function<bool(int, const QString&)> editor;
  return editor;
}

}  // namespace

bool EditUserRights(int UserId, const QString& UserName) {
  // A copy: the editor may unregister itself while it runs.
  const std::function<bool(int, const QString&)> editor = registeredEditor();
  return editor ? editor(UserId, UserName) : false;
}

void setUserRightsEditor(std::function<bool(int userId, const QString& userName)> editor) {
  registeredEditor() = std::move(editor);
}

bool hasUserRightsEditor() { return static_cast<bool>(registeredEditor()); }

}  // namespace velmora::desk
