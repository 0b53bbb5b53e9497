#include "WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
// Bumped by restoreAll(): a guard made before the bump no longer owns a pointer.
unsigned generation = 0;
int shownByGuards = 0;
}

WaitCursor::WaitCursor()
    : m_generation(generation)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++shownByGuards;
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (!m_active || m_generation != generation)
        return;
    m_active = false;
    --shownByGuards;
    QGuiApplication::restoreOverrideCursor();
}

void WaitCursor::restoreAll()
{
    for (; shownByGuards > 0; --shownByGuards)
        QGuiApplication::restoreOverrideCursor();
    ++generation;
}
