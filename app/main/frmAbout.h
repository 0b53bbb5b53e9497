#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

// The About window: title, version and the text of text/About.rtf. Modal.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    void Form_Load();

    QLabel* lblTitle;
    QLabel* lblVersion;
    QTextEdit* rtBox;
    QPushButton* cmdSysInfo;
    QPushButton* cmdOK;

public slots:
    void cmdOK_Click();
    void cmdSysInfo_Click();

private:
    // This platform has no system-information tool to start.
    void StartSysInfo();
};
