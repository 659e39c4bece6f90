// Makes a test folder unwritable for as long as the guard lives, also for root (which ignores
// permission bits): the folder is made immutable where the file system allows it. Tests of a
// failed save use it to check that the old file is kept and the failure reported.
#pragma once

#include <QString>

class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // False when the folder could not be made unwritable here; the test should then skip.
    bool Active() const { return active_; }

private:
    QString path_;
    bool immutable_ = false;
    bool active_ = false;
};
