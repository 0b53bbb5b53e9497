#include "ProgramSettings.h"

#include "modGlobal.h"

std::unique_ptr<QSettings> programSettings()
{
    return std::make_unique<QSettings>(modGlobal::programPath(QStringLiteral("/sodwick.ini")), QSettings::IniFormat);
}
