#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file dialogs of the program's own features go through here, so that tests put
// an answer in their place instead of a dialog waiting for a person.
namespace FileDialogs {

// Returns the chosen file, or an empty text when the user cancelled.
using SaveFilePresenter = std::function<QString(QWidget* parent, const QString& caption, const QString& suggested,
                                                const QString& filter)>;
// Returns the chosen existing file, or an empty text when the user cancelled.
using OpenFilePresenter = std::function<QString(QWidget* parent, const QString& caption, const QString& start,
                                                const QString& filter)>;
// Returns the chosen folder, or an empty text when the user cancelled.
using FolderPresenter = std::function<QString(QWidget* parent, const QString& caption, const QString& start)>;

// An empty presenter puts the system's dialog back.
void setSaveFilePresenter(SaveFilePresenter presenter);
void setFolderPresenter(FolderPresenter presenter);
void setOpenFilePresenter(OpenFilePresenter presenter);

QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
QString openFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter);
QString existingFolder(QWidget* parent, const QString& caption, const QString& start);

} // namespace FileDialogs
