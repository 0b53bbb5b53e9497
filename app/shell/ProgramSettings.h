#pragma once

#include <QSettings>
#include <memory>

// The program's settings file, sodwick.ini in the program folder, beside the
// database: what it remembers (folders chosen, the last backup) belongs to this
// installation, not to the user's account.
std::unique_ptr<QSettings> programSettings();
