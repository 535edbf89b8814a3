#pragma once

#include "shell/registry/HiveStore.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

/** The dvreg command line: imports registry-export files into the per-user hive and reads, writes,
 *  adds, deletes and exports keys and values below HKEY_CURRENT_USER. */
class RegistryTool final {
public:
    enum Exit { Success = 0, Failure = 1, Usage = 2 };

    RegistryTool(std::FILE* out, std::FILE* err)
        : m_out(out)
        , m_err(err)
    {
    }

    /** Runs one command (the arguments after the program name); returns the exit status. */
    int run(const QStringList& args);

private:
    int importFile(const QString& file, bool silent);
    int read(const QString& key, const QString& value);
    int write(const QString& key, const QString& value, const QString& type, const QString& data);
    int add(const QString& key);
    int remove(const QString& key, const std::optional<QString>& value);
    int exportKey(const QString& key);

    /** The path below HKEY_CURRENT_USER of a KEY argument; nullopt (with a message) for other roots. */
    std::optional<QString> keyBelowCurrentUser(const QString& argument);
    /** False (with a message) when the hive cannot be read; a damaged hive only gets a warning that names
     *  the file and line, as its readable lines are used. */
    bool hiveReadable();
    /** False (with a message) when the key path or value name cannot be kept (see RegName). */
    bool namesFit(const QString& keyPath, const std::optional<QString>& valueName);
    /** True (with a message) when a write could not run on the store; warns when it repaired the file. */
    bool storeFailed(const HiveStore::WriteResult& result);
    int usage();
    void fail(const QString& message);
    void warn(const QString& message);
    static QString fullName(const QString& key);

    std::FILE* m_out;
    std::FILE* m_err;
    bool m_silent = false;
};
