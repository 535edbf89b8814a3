#pragma once

#include <QString>

/** Opens a program file the way the shell's "Open" verb does. */
class DocumentLauncher {
public:
    virtual ~DocumentLauncher() = default;
    /** Starts the file when it is executable, else hands it to the desktop's opener. False when the file is
     *  missing or the start failed. */
    virtual bool open(const QString& path) = 0;
};

/** The desktop's launcher: a detached process, or the desktop's opener for other files. */
class DesktopLauncher final : public DocumentLauncher {
public:
    bool open(const QString& path) override;
};
