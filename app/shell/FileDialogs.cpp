#include "FileDialogs.h"

#include <QFileDialog>

namespace FileDialogs {

namespace {
SaveFilePresenter savePresenter;
FolderPresenter folderPresenter;
OpenFilePresenter openPresenter;
}

void setSaveFilePresenter(SaveFilePresenter presenter)
{
    savePresenter = std::move(presenter);
}

void setFolderPresenter(FolderPresenter presenter)
{
    folderPresenter = std::move(presenter);
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    if (savePresenter)
        return savePresenter(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

void setOpenFilePresenter(OpenFilePresenter presenter)
{
    openPresenter = std::move(presenter);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    if (openPresenter)
        return openPresenter(parent, caption, start, filter);
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString existingFolder(QWidget* parent, const QString& caption, const QString& start)
{
    if (folderPresenter)
        return folderPresenter(parent, caption, start);
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

} // namespace FileDialogs
