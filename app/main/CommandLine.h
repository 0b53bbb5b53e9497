#pragma once

#include <QStringList>

// sodwick COMMAND ...: the menus' backup, export and reports for scripts and
// scheduled jobs, with no window. Exit code 0 on success, 1 on failure with the
// reason on standard error.
namespace CommandLine {

// True when the arguments name a command (or ask for help) rather than the windows.
bool wanted(int argc, char** argv);

// Before the application object exists: with no display to show windows on, Qt's
// offscreen platform, so that a scheduled job needs none.
void choosePlatform();

// Runs the command the arguments name; returns the exit code.
int run(const QStringList& arguments);

} // namespace CommandLine
