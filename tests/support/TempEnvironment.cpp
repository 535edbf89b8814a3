/*
 * Redirects the program's registry hive and its XDG data and config folders into a QTemporaryDir.
 * The first time set touches a variable it saves the variable's earlier value, so the destructor
 * can put it back or unset it.
 */
#include "TempEnvironment.h"

#include <QDir>

TempEnvironment::TempEnvironment()
{
    set("DAYVANE_REGISTRY", registryPath());
    set("XDG_DATA_HOME", dataHome());
    set("XDG_CONFIG_HOME", m_dir.path() + QStringLiteral("/config"));
    // Only the data folder is created here; the hive file and the config folder are left for the
    // code under test to create.
    QDir().mkpath(dataHome());
}

TempEnvironment::~TempEnvironment()
{
    for (const auto& [name, value] : m_saved) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

QString TempEnvironment::registryPath() const
{
    return m_dir.path() + QStringLiteral("/registry.reg");
}

QString TempEnvironment::dataHome() const
{
    return m_dir.path() + QStringLiteral("/data");
}

void TempEnvironment::set(const char* name, const QString& value)
{
    const QByteArray key(name);
    // Only the first set of a name records its earlier value, so setting the same variable twice
    // still restores what it held before this object.
    if (m_saved.find(key) == m_saved.end())
        m_saved[key] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    qputenv(name, value.toLocal8Bit());
}

QString testDataPath(const QString& relative)
{
    return QStringLiteral(DV_TEST_DATA_DIR "/") + relative;
}

QString binaryPath(const QString& name)
{
    return QStringLiteral(DV_BIN_DIR "/") + name;
}
