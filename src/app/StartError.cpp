/*
 * Logs a refused start first, then shows it in the message box if there is one.
 */
#include "app/StartError.h"

#include <unistd.h>

#include "engine/base/Log.h"

bool StartError::startedFromDesktop(bool flag) {
    // Both streams must lack a terminal: piping input alone does not count.
    return flag || (::isatty(STDIN_FILENO) == 0 && ::isatty(STDERR_FILENO) == 0);
}

void StartError::report(const std::string& line, const std::string& explanation) const {
    Log::write(line);
    if (showBox_) {
        showBox_(explanation + "\n\n" + line);
    }
}
