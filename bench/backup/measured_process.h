#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A program run to its end in a process of its own, with what it took: the wall-clock
// time and the process's peak resident memory, as the kernel counted them for that
// process alone.
struct MeasuredProcess
{
    bool succeeded = false; // it ran and exited with 0
    double seconds = 0;
    double peakMegabytes = 0;
};

// Runs the program with the arguments, writes the input to its standard input and
// leaves its standard output and error to this process's.
MeasuredProcess runMeasured(const QString& program, const QStringList& arguments, const QByteArray& input = {});
