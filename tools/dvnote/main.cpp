/*
 * Runs one dvnote command on the arguments after the program name, then writes the tool's
 * collected output and error text as UTF-8 to stdout and stderr and exits with its code.
 */
#include "NoteTool.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    NoteTool tool;
    const int code = tool.run(arguments);
    write(stdout, tool.out());
    write(stderr, tool.err());
    return code;
}
