#include "MainWindowPlacement.h"

#include "shell/modGlobal.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>

namespace MainWindowPlacement {

namespace {

const QString GeometryKey = QStringLiteral("MainWindow/Geometry");

QString settingsFile()
{
    return modGlobal::programPath(QStringLiteral("/sodwick.ini"));
}

void placeFirstTime(QMainWindow& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size = free.size() * 0.9;
    window.resize(size);
    // The frame's edges are the window system's; centring the client area is as near
    // as one gets before it is shown.
    window.move(free.center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace

void restore(QMainWindow& window)
{
    const QByteArray geometry = QSettings(settingsFile(), QSettings::IniFormat).value(GeometryKey).toByteArray();
    if (geometry.isEmpty() || !window.restoreGeometry(geometry))
        placeFirstTime(window);
}

void save(const QMainWindow& window)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(GeometryKey, window.saveGeometry());
}

} // namespace MainWindowPlacement
