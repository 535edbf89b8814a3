/*
 * Runs one dvreg command on the locally encoded arguments and returns its status.
 */
#include "RegistryTool.h"

#include <QStringList>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return RegistryTool(stdout, stderr).run(args);
}
