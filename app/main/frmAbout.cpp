#include "frmAbout.h"

#include "shell/Fonts.h"
#include "MessageBox.h"
#include "shell/ProgramTitle.h"
#include "shell/modGlobal.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent)
    , lblTitle(new QLabel(ProgramTitle::Title, this))
    , lblVersion(new QLabel(QStringLiteral("Version"), this))
    , rtBox(new QTextEdit(this))
    , cmdSysInfo(new QPushButton(QStringLiteral("&System Info..."), this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    rtBox->setObjectName(QStringLiteral("rtBox"));
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    lblTitle->setFont(Fonts::comicSans(22, true));
    lblVersion->setFont(Fonts::verdana(10));
    cmdSysInfo->setFont(Fonts::verdana());
    cmdOK->setFont(Fonts::verdana());
    rtBox->setReadOnly(true);
    cmdOK->setDefault(true);

    auto* heading = new QHBoxLayout;
    heading->addWidget(lblTitle);
    heading->addWidget(lblVersion, 0, Qt::AlignBottom);
    heading->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(rtBox, 1);
    layout->addLayout(buttons);
    resize(520, 400);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + ProgramTitle::Title);
    lblVersion->setText(QStringLiteral("v") + ProgramTitle::versionText());
    QFile text(modGlobal::programPath(QStringLiteral("/text/About.rtf")));
    if (text.open(QIODevice::ReadOnly))
        rtBox->setHtml(QString::fromUtf8(text.readAll()));
}

void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::StartSysInfo()
{
    ruro::messageBox(QStringLiteral("System Information Is Unavailable At This Time"), ruro::MessageStyle::OkOnly,
                     ProgramTitle::Title);
}
