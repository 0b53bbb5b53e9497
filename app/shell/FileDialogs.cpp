#include "FileDialogs.h"

#include <QFileDialog>

namespace FileDialogs {

namespace {
SaveFilePresenter savePresenter;
FolderPresenter folderPresenter;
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

QString existingFolder(QWidget* parent, const QString& caption, const QString& start)
{
    if (folderPresenter)
        return folderPresenter(parent, caption, start);
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

} // namespace FileDialogs
