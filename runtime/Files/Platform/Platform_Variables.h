#pragma once
// The platform's read-only built-in variables: os_type, os_device, os_version, os_browser,
// browser_width and browser_height (the back buffer's size). They have no setters.

// Adds the six to the built-in variable table; the variable registration stage calls it.
void OS_RegisterVariables();
