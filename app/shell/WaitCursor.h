#pragma once

// Shows the wait (hourglass) pointer for as long as it lives, or until restore().
//
// A handler that calls the record store holds one; it must give the default pointer
// back before any message box or window appears. restore() does that for one guard,
// restoreAll() for every guard alive (the program's message boxes call it), after
// which those guards restore nothing more when they end.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void restore();
    static void restoreAll();

private:
    unsigned m_generation;
    bool m_active = true;
};
