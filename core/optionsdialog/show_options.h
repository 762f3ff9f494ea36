#pragma once

// Opens the options dialog modally over the active window. A negative page
// index shows every page with the first one active (-6 also the button
// "Standard"); any other index shows only that page. True when the user
// closed it with OK. Without the sub-system object (the start has not built
// it) nothing opens.
namespace velmora::core {

bool ShowOptions(int PageIndex);

}  // namespace velmora::core
