#pragma once

#include "ProfileForm.h"

// The company profile's edit form, a child window of the main window.
class frmEditOwner : public ProfileForm
{
    Q_OBJECT

public:
    explicit frmEditOwner(QWidget* parent = nullptr);

    void Form_Load();

protected:
    void LoadProfile() override;
};
