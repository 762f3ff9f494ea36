#pragma once

#include <functional>

// The update reminder: a start counter AutoCounter (double word, 1..133)
// and the wish AutoUpdate ("1": look for updates at every start) under HKCU
// Software\korrand\velm1\Env. Once in 133 starts the user is asked whether
// to look for updates now.
namespace velmora::core {

// Counts this start and, when the counter reaches 133, asks (the question
// answers true for "Ja"). A counter that is missing, no double word or no
// number starts again at 1; 133 or more wraps to 1. True when an update is
// wished: AutoUpdate is "1" or the user said "Ja". Registry write failures
// go to the caller.
bool countStartAndAskForUpdate(const std::function<bool()>& askAutoUpdateQuestion);

}  // namespace velmora::core
