#include "ReportFonts.h"

namespace reports {

namespace {

// The reports name the fonts of the system they were designed on; these are their
// metric-compatible stand-ins here.
QString installedFamily(const QString& family)
{
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return family;
}

} // namespace

QFont installedFont(const FontSpec& spec)
{
    QFont font(installedFamily(spec.family));
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    return font;
}

} // namespace reports
