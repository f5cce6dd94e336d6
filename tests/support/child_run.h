#pragma once
// Runs a piece of a test in a child process: as an ordinary user, for whom
// file modes bind even when the tests run as root, or under a time limit, so
// that a call that blocks fails the test instead of hanging the suite.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <string>

#ifdef Q_OS_LINUX
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace quorbel::test {

struct ChildRun {
    QString skipped; // why the child could not run its body; empty when it did
    QByteArray output;
    bool timedOut = false; // the body had not ended when the time limit came
};

struct ChildOptions {
    // A root child first becomes the user nobody.
    bool unprivileged = false;
    // A folder that user must be able to enter.
    QString reach = {};
    unsigned seconds = 20;
};

#ifdef Q_OS_LINUX
inline constexpr uid_t kNobody = 65534;

// Runs `body` in a child process and returns what it produced.
inline ChildRun runInChild(const ChildOptions& options, const std::function<std::string()>& body)
{
    constexpr int kCannotRun = 3;
    int fds[2];
    if (::pipe(fds) != 0) {
        return {"no pipe", {}};
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return {"no fork", {}};
    }
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(options.seconds);
        if (options.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0)) {
            ::_exit(kCannotRun);
        }
        if (!options.reach.isEmpty() && ::access(QFile::encodeName(options.reach).constData(), X_OK) != 0) {
            ::_exit(kCannotRun);
        }
        const std::string output = body();
        std::size_t written = 0;
        while (written < output.size()) {
            const ssize_t count = ::write(fds[1], output.data() + written, output.size() - written);
            if (count <= 0) {
                ::_exit(1);
            }
            written += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildRun run;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<qsizetype>(count));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotRun) {
        run.skipped = "cannot run as an unprivileged user that reaches the temporary folder";
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        run.timedOut = true;
        run.output = "<no end within " + QByteArray::number(options.seconds) + " s>";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.output = "<child failed>";
    }
    return run;
}
#endif

} // namespace quorbel::test
