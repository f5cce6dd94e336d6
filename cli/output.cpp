#include "cli/output.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace quorbel::cli {

namespace {

constexpr std::size_t kOutputBuffer = std::size_t{1} << 16U;

// Descriptor fd is open; if not, /dev/null takes its number and false is returned.
bool holdDescriptor(int fd, int mode)
{
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
        return true;
    }
    const int null = open("/dev/null", mode | O_CLOEXEC);
    if (null != -1 && null != fd) {
        dup2(null, fd);
        close(null);
    }
    return false;
}

} // namespace

Output::Output()
{
    std::signal(SIGPIPE, SIG_IGN);
    // Lowest first: open() takes the lowest free number.
    m_inClosed = !holdDescriptor(STDIN_FILENO, O_RDONLY);
    m_outFailed = !holdDescriptor(STDOUT_FILENO, O_WRONLY);
    m_errClosed = !holdDescriptor(STDERR_FILENO, O_WRONLY);
    // Long lists are written in large pieces rather than a system call every
    // few lines; flush() still hands the answers on before each wait for
    // input. The buffer outlives the program's last flush, at its exit.
    static std::array<char, kOutputBuffer> buffer;
    std::setvbuf(stdout, buffer.data(), _IOFBF, buffer.size());
}

// The program writes its output from one thread: stdio's lock is not needed.
void Output::text(std::string_view text)
{
    if (m_outFailed) {
        return;
    }
    if (fwrite_unlocked(text.data(), 1, text.size(), stdout) != text.size() || ferror_unlocked(stdout) != 0) {
        m_outFailed = true;
    }
}

void Output::line(std::string_view text)
{
    this->text(text);
    if (!m_outFailed && (putc_unlocked('\n', stdout) == EOF || ferror_unlocked(stdout) != 0)) {
        m_outFailed = true;
    }
}

void Output::message(std::string_view text)
{
    flush();
    // A closed standard error fails only a message that is written.
    m_errFailed = m_errFailed || m_errClosed;
    if (m_errFailed) {
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), stderr) != text.size() || std::fputc('\n', stderr) == EOF ||
        std::fflush(stderr) != 0) {
        m_errFailed = true;
    }
}

void Output::flush()
{
    if (!m_outFailed && std::fflush(stdout) != 0) {
        m_outFailed = true;
    }
}

} // namespace quorbel::cli
