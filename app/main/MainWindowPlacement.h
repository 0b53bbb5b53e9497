#pragma once

class QMainWindow;

// Where the main window opens: as it was left (size, position, maximised), kept in
// sodwick.ini in the program folder; the first time, centred on its screen at most
// 90% of the screen's free area.
namespace MainWindowPlacement {

void restore(QMainWindow& window);
void save(const QMainWindow& window);

} // namespace MainWindowPlacement
