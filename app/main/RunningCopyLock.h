#pragma once

#include <QString>
#include <memory>

class QLockFile;

// sodwick.lock in a program folder: held by the copy of the program that runs there,
// and by a command that must not work under a running copy's feet (restore, import).
namespace RunningCopyLock {

enum class Outcome {
    Taken,             // the lock is held now
    HeldByAnotherCopy, // a live copy holds it
    CannotBeMade,      // the folder refuses the lock file: the reason is given
};

struct Attempt
{
    Outcome outcome = Outcome::CannotBeMade;
    std::unique_ptr<QLockFile> lock; // set when taken; released when destroyed
    QString reason;                  // why it cannot be made
};

// Takes the folder's lock without waiting. A lock left by a copy that ended is taken
// over; one whose holder still runs is never stale, however old.
Attempt take(const QString& programFolder);

} // namespace RunningCopyLock
