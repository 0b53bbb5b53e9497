#include "frmSplash.h"

#include "shell/Fonts.h"
#include "shell/ProgramTitle.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text, const QFont& font,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setFont(font);
    result->setAlignment(alignment);
    return result;
}
} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFont(Fonts::sansSerif());
    outer->addWidget(Frame1);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(240, 180);
    Image1->setScaledContents(true);

    lblCompanyProduct = label(Frame1, "lblCompanyProduct", QStringLiteral("Marshden Software"), Fonts::comicSans(12));
    lblProductName = label(Frame1, "lblProductName", ProgramTitle::Title, Fonts::comicSans(30, true));
    lblVersion = label(Frame1, "lblVersion", QStringLiteral("Version"), Fonts::verdana(11, true));
    lblUser = label(Frame1, "lblUser", QString(), Fonts::verdana(11));
    lblCompany = label(Frame1, "lblCompany", QStringLiteral("Marshden Software and Web Design"), Fonts::sansSerif(9));
    lblCredits = label(Frame1, "lblCredits", QStringLiteral("Designed and written by Marshden Software"),
                       Fonts::sansSerif(8));
    lblWebAddress = label(Frame1, "lblWebAddress", ProgramTitle::MakerWebAddress, Fonts::verdana(8));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    proBar = new QProgressBar(Frame1);
    proBar->setObjectName(QStringLiteral("proBar"));
    proBar->setTextVisible(false);
    proBar->setVisible(false);

    auto* grid = new QGridLayout(Frame1);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(16);
    grid->addWidget(Image1, 0, 0, 6, 1, Qt::AlignTop);
    grid->addWidget(lblCompanyProduct, 0, 1);
    grid->addWidget(lblProductName, 1, 1);
    grid->addWidget(lblVersion, 2, 1);
    grid->addWidget(lblUser, 3, 1, 2, 1, Qt::AlignVCenter);
    grid->setRowStretch(5, 1);
    grid->addWidget(lblCompany, 6, 0, 1, 2);
    grid->addWidget(lblCredits, 7, 0);
    grid->addWidget(lblWebAddress, 7, 1, Qt::AlignRight);
    grid->addWidget(proBar, 8, 0, 1, 2);
}

void frmSplash::Form_Load()
{
    WaitCursor wait;
    lblVersion->setText(ProgramTitle::versionText());
    lblUser->setText(modGlobal::CompanyName);
    const QPixmap picture(modGlobal::programPath(QStringLiteral("/images/screen.bmp")));
    if (!picture.isNull())
        Image1->setPixmap(picture);
    proBar->setVisible(true);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Let the window reach the screen once; the bar then moves without taking input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    proBar->setRange(0, 16);
    for (int value = 0; value <= 16; value += 2) {
        proBar->setValue(value);
        repaint();
    }
}
