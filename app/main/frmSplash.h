#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

// The picture, names and version shown while start-up finishes, with a short
// progress bar. Start-up loads it, and releases it as soon as Form_Load returns.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Fills the labels and the picture, shows the window and plays the progress bar
    // to its end.
    void Form_Load();

    QLabel* Image1;
    QLabel* lblCompanyProduct;
    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblUser;
    QLabel* lblCompany;
    QLabel* lblCredits;
    QLabel* lblWebAddress;
    QProgressBar* proBar;

private:
    QFrame* Frame1;
};
