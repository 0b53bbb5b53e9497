/*
 * Starts a program in a child process with fork and execvp, feeds it the input through a pipe to
 * its standard input, and waits for it with wait4 to collect the wall time and the kernel's
 * resource usage for that child. A failure to create the pipe, fork or collect the child returns a
 * default MeasuredProcess, whose succeeded is false.
 */
#include "measured_process.h"

#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

MeasuredProcess runMeasured(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    // texts owns the encoded bytes that argv points into, so it must outlive the execvp call.
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    int toChild[2];
    if (pipe(toChild) != 0)
        return {};
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        dup2(toChild[0], STDIN_FILENO);
        close(toChild[0]);
        close(toChild[1]);
        execvp(argv[0], argv.data());
        // Reached only if execvp failed; exit status 127 makes succeeded false in the parent.
        _exit(127);
    }
    close(toChild[0]);
    // A child that stops reading early must not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    for (qsizetype written = 0; written < input.size();) {
        const ssize_t n = write(toChild[1], input.constData() + written, size_t(input.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    // Closing the write end gives the child end of file on its input.
    close(toChild[1]);

    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return {};
    MeasuredProcess measured;
    measured.seconds = double(timer.nsecsElapsed()) / 1e9;
    // For example, a ru_maxrss of 50,000 becomes 51.2 MB.
    measured.peakMegabytes = double(usage.ru_maxrss) * 1024 / 1e6; // ru_maxrss is in kilobytes
    measured.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return measured;
}
