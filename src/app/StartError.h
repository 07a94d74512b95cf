#pragma once

#include <functional>
#include <string>

// Reports a problem that stops the start. The line goes to the log (standard error, and
// the log file when the run keeps one); a player who started the game from the desktop
// sees no terminal, so the same also shows in a message box, after a sentence in the
// player's language.
class StartError {
public:
    using ShowBox = std::function<void(const std::string& text)>;

    // No box when showBox is empty.
    explicit StartError(ShowBox showBox) : showBox_(std::move(showBox)) {}

    // A run started from the desktop's menu: its entry passes the flag, or neither standard
    // input nor standard error is a terminal.
    static bool startedFromDesktop(bool flag);

    void report(const std::string& line, const std::string& explanation) const;
    // Shows a text in the box, for a caller that writes its own line.
    const ShowBox& box() const { return showBox_; }

    static constexpr int kExitStatus = 2;

private:
    ShowBox showBox_;
};
