#pragma once
// The command line's standard output and standard error, with every failed
// write remembered: a closed descriptor, a full disk, a reader gone from the
// pipe. The program ends with status 1 after any of them, never 0.

#include <string_view>

namespace quorbel::cli {

class Output {
public:
    // Takes over descriptors 0, 1 and 2, before anything else opens a file:
    // one that is closed is held by /dev/null, so that no file the program
    // opens lands on it. A closed output counts as failed, a closed standard
    // error once a message is due, a closed input as unreadable. A broken
    // pipe is reported by the write, not by a signal.
    Output();

    // One line on standard output.
    void line(std::string_view text);
    // Text as it is, on standard output.
    void text(std::string_view text);
    // One line on standard error, after what standard output holds so far.
    void message(std::string_view text);
    // Before the program waits for input: the answers so far reach the reader.
    void flush();

    // Some write failed, on either output.
    [[nodiscard]] bool failed() const { return m_outFailed || m_errFailed; }
    // Standard output failed: nothing more is worth computing.
    [[nodiscard]] bool outputFailed() const { return m_outFailed; }
    // Standard input was closed when the program started.
    [[nodiscard]] bool inputClosed() const { return m_inClosed; }

private:
    bool m_outFailed = false;
    bool m_errFailed = false;
    bool m_errClosed = false;
    bool m_inClosed = false;
};

} // namespace quorbel::cli
