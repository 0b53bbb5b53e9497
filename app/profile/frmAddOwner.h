#pragma once

#include "ProfileForm.h"

class QLabel;

// The company profile's entry form: shown modally by start-up when there is no
// profile yet. Saving hides it and lets start-up go on; closing it ends the program.
class frmAddOwner : public ProfileForm
{
    Q_OBJECT

public:
    explicit frmAddOwner(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Unload();

    QLabel* Label1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
