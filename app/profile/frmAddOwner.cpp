#include "frmAddOwner.h"

#include "shell/Fonts.h"
#include "shell/modGlobal.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

frmAddOwner::frmAddOwner(QWidget* parent)
    : ProfileForm(Kind::Entry, parent)
    , Label1(new QLabel(QStringLiteral("This only needs to be done one time"), this))
{
    setObjectName(QStringLiteral("frmAddOwner"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Fonts::verdana(7));
    Label1->setAlignment(Qt::AlignCenter);
    setColour(Label1, true);
    formLayout()->addWidget(Label1);
    formLayout()->setContentsMargins(16, 12, 16, 10);
    resize(380, sizeHint().height());
}

void frmAddOwner::Form_Load()
{
    modGlobal::CreateSharedRuro();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAddOwner::Form_Unload()
{
    modGlobal::ShutDown();
}

void frmAddOwner::closeEvent(QCloseEvent* event)
{
    // Closing the first start's profile ends the program, as its Exit button says:
    // there is no record to go back to.
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmAddOwner::paintEvent(QPaintEvent* event)
{
    ProfileForm::paintEvent(event);
    // Without a title bar, a thin frame tells the window from the desktop behind it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
