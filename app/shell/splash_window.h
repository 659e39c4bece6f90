// The splash window shown while the program starts: the logo, the product name, the
// version and the maker's rights notice.
#pragma once

#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();

    // Centres the window on the screen, then applies the texts of `language`.
    void Form_Load(int language);
    // The version and notice texts of language 0 or 1; other values leave them as they are.
    void LoadSplashLanguage(int language);

    QLabel* lblVersion;
    QLabel* lblWarning;
};
