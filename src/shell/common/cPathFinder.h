#pragma once

#include <QString>
#include <stdexcept>

/** An error raised by cPathFinder, with the number, source and description the callers know. */
class AppDataError final : public std::runtime_error {
public:
    /** The folder could not be found or created. */
    static constexpr quint32 FolderDoesNotExist = 0x80040001u;
    /** No folder can be named at all (no absolute base folder in the environment). */
    static constexpr quint32 InvalidFolderId = 0x80040002u;

    AppDataError(quint32 number, const QString& description);

    /** The error number (FolderDoesNotExist or InvalidFolderId). */
    quint32 number() const { return m_number; }
    /** Always "cPathFinder.AppData". */
    QString source() const;
    /** "The folder does not exist" or "An invalid folder ID was specified". */
    QString description() const { return m_description; }

private:
    quint32 m_number;
    QString m_description;
};

/** Looks up the application data folders of the desktop. */
class cPathFinder final {
public:
    /** The per-user data folder ($XDG_DATA_HOME, else ~/.local/share) or, with `useGlobal`, the
     *  all-users one (the first absolute entry of $XDG_DATA_DIRS, else /usr/local/share); created when
     *  missing, returned without a trailing separator. Relative values in the variables are ignored.
     *  Throws AppDataError InvalidFolderId when no absolute folder can be named, FolderDoesNotExist when
     *  the folder cannot be created or is not a folder. */
    QString AppData(bool useGlobal = false) const;
};
