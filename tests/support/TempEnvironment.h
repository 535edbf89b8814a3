#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>

/** Points every store of the program (registry hive, XDG data and config folders) into a fresh
 *  temporary folder for the lifetime of the object, and restores the previous environment after. */
class TempEnvironment final {
public:
    TempEnvironment();
    ~TempEnvironment();
    TempEnvironment(const TempEnvironment&) = delete;
    TempEnvironment& operator=(const TempEnvironment&) = delete;

    /** The temporary root folder. */
    QString root() const { return m_dir.path(); }
    /** The hive file that DAYVANE_REGISTRY points to (it does not exist until written). */
    QString registryPath() const;
    /** $XDG_DATA_HOME of this environment. */
    QString dataHome() const;
    /** Sets an environment variable for the lifetime of this object. */
    void set(const char* name, const QString& value);

private:
    QTemporaryDir m_dir;
    std::map<QByteArray, std::optional<QByteArray>> m_saved;
};

/** Path of a fixture file in tests/data. */
QString testDataPath(const QString& relative);
/** Path of a built executable (dayvane-companion, dvreg, ...). */
QString binaryPath(const QString& name);
